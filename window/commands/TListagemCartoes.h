// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/TListaCartoes.h"

#include <optional>

class QWidget;
class TTrabalhoArquivo;

// Every card of the open file as the items of the card chooser, read with a
// progress dialog over `janela` that can stop it (then nothing comes back).
class TListagemCartoes
{
public:
    static std::optional<TListaCartoes::TItens> Lista(TTrabalhoArquivo &trabalho, QWidget *janela);
};
