// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/TCartao.h"

class TArquivoRegistros;

// Whether an open card file still holds the cards a page showed: another
// program may have changed, moved or removed them since.
class TConferenciaCartoes
{
public:
    // Whether the file holds `bytes` as record `registro`.
    static bool Contem(TArquivoRegistros &arquivo, qint64 registro, const TCartao::Bytes &bytes);
    // Records either side of the old place that a search reads at most: a
    // file replaced by a huge one is not read whole (15 MB at most).
    static constexpr qint64 AlcancePadrao = 32768;

    struct TBusca
    {
        qint64 Registro = -1; // -1 for none found
        bool Completa = true; // false when the file reaches beyond what was read
    };
    // The first record holding `bytes` within `alcance` records of
    // `registro`, which is tried first.
    static TBusca Procura(TArquivoRegistros &arquivo, qint64 registro, const TCartao::Bytes &bytes,
                          qint64 alcance = AlcancePadrao);
};
