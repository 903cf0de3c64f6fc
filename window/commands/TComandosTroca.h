// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QAction;
class QWidget;
class TSessaoCartoes;

// The "Exportar..." and "Importar..." commands of the "Arquivo" menu, on
// the session's card file; offered while a card file is open.
class TComandosTroca : public QObject
{
    Q_OBJECT

public:
    TComandosTroca(TSessaoCartoes &sessao, QWidget *janela, QAction *exportar, QAction *importar);

private:
    void Exporta();
    void Importa();

    TSessaoCartoes &m_sessao;
    QWidget *m_janela;
};
