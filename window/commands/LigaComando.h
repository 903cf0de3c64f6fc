// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QAbstractButton;
class QAction;
class QString;
class QWidget;

// Runs `comando` when the action is triggered, inside the error wrapper
// (its failure is shown over `janela`), after clearing the window's status
// line: it tells only what the last command did. `exige`, when given, must be
// enabled for the command to run: a shortcut must not reach a command of a
// disabled menu.
void LigaComando(QAction *acao, QWidget *janela, std::function<void()> comando, const QWidget *exige = nullptr);
// The same for a tool bar button's click.
void LigaBotao(QAbstractButton *botao, QWidget *janela, std::function<void()> comando);
// Runs `comando` as a command of `janela` now: the status line cleared, a
// failure shown.
void ExecutaComando(QWidget *janela, const std::function<void()> &comando);
// What the command did, on the status line of `janela` (a main window)
// until the next command.
void MostraEstado(QWidget *janela, const QString &texto);
