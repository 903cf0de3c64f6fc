// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QAbstractButton;
class QToolButton;
class QWidget;
class TSessaoCartoes;

// Turning the album's pages: the tool bar's page buttons (PgUp and PgDn
// too), which wrap around after asking, and Ctrl+Home and Ctrl+End for the
// first page and the page of the last card.
class TComandosPagina : public QObject
{
    Q_OBJECT

public:
    TComandosPagina(TSessaoCartoes &sessao, QWidget *janela, QToolButton *anterior, QToolButton *proxima);

private:
    qint64 TotalAtual();
    void Anterior();
    void Proxima();
    void Primeira();
    void Ultima();

    TSessaoCartoes &m_sessao;
    QWidget *m_janela;
};
