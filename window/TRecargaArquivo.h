// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QStatusBar;
class QWidget;
class TSessaoCartoes;

// Shows the album again when another program changes the open card file,
// and says so in the status line; a reload that finds the page as it was
// (the program's own writes) says nothing.
class TRecargaArquivo : public QObject
{
    Q_OBJECT

public:
    TRecargaArquivo(TSessaoCartoes &sessao, QWidget *janela, QStatusBar *estado);

private:
    void Recarrega();

    TSessaoCartoes &m_sessao;
    QWidget *m_janela;
    QStatusBar *m_estado;
};
