// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/TConsultaLocalizacao.h"
#include "search/TDobraPrimaria.h"

#include <cstdint>
#include <span>

// How a field's own text (its code-page bytes, without the stale bytes
// behind its length, so at most TShortString30::Capacidade bytes) is
// compared with a typed text. Pure functions of the fold, the text and the
// field.

// Whether the field holds the folded text, blind to case and accents. A
// match may begin at any unit of a byte's fold (the second "s" of "ß"),
// and the field's punctuation between two letters may be left out of the
// text ("davila" is in "d'Ávila").
bool CampoContemTexto(const TDobraPrimaria &dobra, const TConsultaLocalizacao &consulta,
                      std::span<const uint8_t> campo);

// Whether the field's digits, its spaces and punctuation left out, hold the
// digits of a text typed as a telephone number, or those digits less a
// leading "+55": "32 98111 2233" is in "(32) 98111-2233". False when the
// text is no telephone number.
bool CampoContemTelefone(const TDobraPrimaria &dobra, const TConsultaLocalizacao &consulta,
                         std::span<const uint8_t> campo);
