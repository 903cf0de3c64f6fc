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
    // The first record holding `bytes`, -1 for none; `registro` is tried first.
    static qint64 Procura(TArquivoRegistros &arquivo, qint64 registro, const TCartao::Bytes &bytes);
};
