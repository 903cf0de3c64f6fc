// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QAbstractButton;
class QBoxLayout;
class QDialog;
class QHBoxLayout;
class QPushButton;

// The buttons that close a dialog. An OK-kind button makes the result OK
// from the moment it is pressed, runs its handler inside the error wrapper,
// and closes the dialog with OK whether the handler succeeded or failed; a
// cancel-kind button closes it with Cancel. Either does nothing while the
// dialog is hidden.
class TBotoesDialogo
{
public:
    static void LigaOk(QDialog *dialogo, QAbstractButton *botao, std::function<void()> manipulador = {});
    static void LigaCancela(QDialog *dialogo, QAbstractButton *botao);

    // "&OK" with the standard icon, the default button (Enter), named
    // "BotaoOk" and wired as OK-kind.
    static QPushButton *CriaOk(QDialog *dialogo, std::function<void()> manipulador = {});
    // "&Cancelar" with the standard icon, named "BotaoCancela", wired as
    // cancel-kind (Esc cancels any dialog).
    static QPushButton *CriaCancela(QDialog *dialogo);

    // The two buttons right-aligned in a row, OK first.
    static QHBoxLayout *Linha(QPushButton *ok, QPushButton *cancela);

    // "&OK" (default, Enter) and "&Cancelar" (Esc) in a button box at the
    // end of `layout`, placed as the desktop orders them.
    static void CaixaOkCancela(QDialog *dialogo, QBoxLayout *layout);
};
