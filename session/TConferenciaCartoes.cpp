// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/TConferenciaCartoes.h"

#include "storage/TArquivoRegistros.h"

bool TConferenciaCartoes::Contem(TArquivoRegistros &arquivo, qint64 registro, const TCartao::Bytes &bytes)
{
    if (registro < 0 || registro >= arquivo.Tamanho())
        return false;
    TCartao lido;
    arquivo.Posiciona(registro);
    arquivo.Le(lido);
    return lido.ParaBytes() == bytes;
}

qint64 TConferenciaCartoes::Procura(TArquivoRegistros &arquivo, qint64 registro, const TCartao::Bytes &bytes)
{
    if (Contem(arquivo, registro, bytes))
        return registro;
    const qint64 total = arquivo.Tamanho();
    TCartao lido;
    arquivo.Posiciona(0);
    for (qint64 r = 0; r < total; ++r) {
        arquivo.Le(lido);
        if (lido.ParaBytes() == bytes)
            return r;
    }
    return -1;
}
