// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/TConsultaLocalizacao.h"
#include "search/TDobraPrimaria.h"
#include "search/TFiltroAncora.h"

#include <QtGlobal>

// The filter on the typed text's unit, or pair of neighbouring units, that
// is rarest in `amostra` (the first bytes of the card file the search
// reads). For a telephone number the pairs are of the digits every match
// holds. The text can be found (consulta.PodeAchar()).
TFiltroAncora EscolheAncora(const TDobraPrimaria &dobra, const TConsultaLocalizacao &consulta, const char *amostra,
                            qint64 bytes);
