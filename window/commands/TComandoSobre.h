// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QAction;
class QWidget;
class TSessaoCartoes;

// "&Sobre o Cartões..." of the "A&juda" menu: the about box, which the
// program also shows as it starts. Its disk space is that of the file
// systems holding the home folder and the window's card file.
class TComandoSobre : public QObject
{
    Q_OBJECT

public:
    TComandoSobre(const TSessaoCartoes &sessao, QWidget *janela, QAction *sobre);

    void Mostra();

private:
    const TSessaoCartoes &m_sessao;
};
