// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Where a search ended.
struct TResultadoLocalizacao
{
    qint64 registro = -1;   // the card found, -1 for none
    bool excluido = false;  // the card found is marked as deleted
    bool deuVolta = false;  // it lies behind the start: the search went round the file's end
    bool cancelado = false; // the user stopped the search; nothing was found

    bool Achou() const { return registro >= 0; }
};
