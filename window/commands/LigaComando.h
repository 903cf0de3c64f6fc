// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QAbstractButton;
class QAction;
class QWidget;

// Runs `comando` when the action is triggered, inside the error wrapper
// (its failure is shown over `janela`). `exige`, when given, must be
// enabled for the command to run: a shortcut must not reach a command of a
// disabled menu.
void LigaComando(QAction *acao, QWidget *janela, std::function<void()> comando, const QWidget *exige = nullptr);
// The same for a tool bar button's click.
void LigaBotao(QAbstractButton *botao, QWidget *janela, std::function<void()> comando);
