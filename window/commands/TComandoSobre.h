// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QAction;
class QWidget;

// "&Sobre o Cartões..." of the "A&juda" menu: the about box, which the
// program also shows as it starts.
class TComandoSobre : public QObject
{
    Q_OBJECT

public:
    TComandoSobre(QWidget *janela, QAction *sobre);

    void Mostra();
};
