// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/TFormatoTroca.h"

#include <optional>
#include <vector>

// What an export writes: the format, the CSV separator, whether deleted
// cards go too, and which cards in which order. A plain value, so the
// export dialog can give it back without knowing the card file.
struct TOpcoesExportacao
{
    TFormatoTroca::Formato Tipo = TFormatoTroca::VCard;
    char Separador = ';';
    bool IncluiExcluidos = false;
    // The chosen record numbers in their order; every card when empty.
    std::optional<std::vector<qint32>> Registros;
};
