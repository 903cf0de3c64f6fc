// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/TListaCartoes.h"

#include <optional>

class QWidget;
class TSessaoCartoes;

// Every card of the session's file as the items of the card chooser, read
// with a progress dialog over `janela` that can stop it (then nothing comes
// back). The file is open only while the cards are read.
class TListagemCartoes
{
public:
    static std::optional<TListaCartoes::TItens> Lista(TSessaoCartoes &sessao, QWidget *janela);
};
