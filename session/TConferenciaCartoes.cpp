// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/TConferenciaCartoes.h"

#include "storage/TArquivoRegistros.h"

#include <algorithm>

// A record outside 0 to Tamanho()-1 cannot hold the card, so this answers false without seeking;
// an empty file always gives false.
bool TConferenciaCartoes::Contem(TArquivoRegistros &arquivo, qint64 registro, const TCartao::Bytes &bytes)
{
    if (registro < 0 || registro >= arquivo.Tamanho())
        return false;
    TCartao lido;
    arquivo.Posiciona(registro);
    arquivo.Le(lido);
    return lido.ParaBytes() == bytes;
}

TConferenciaCartoes::TBusca TConferenciaCartoes::Procura(TArquivoRegistros &arquivo, qint64 registro,
                                                         const TCartao::Bytes &bytes, qint64 alcance)
{
    // A hit at the old place counts as complete, since nothing else needed reading.
    if (Contem(arquivo, registro, bytes))
        return {registro, true};
    // One sequential pass over the stretch around the old place, so the
    // read-ahead serves it.
    const qint64 total = arquivo.Tamanho();
    // Example: registro 50000, alcance 32768, total 100000 gives inicio 17232 and fim 82769, so
    // Completa is false; with total 100 and registro 10 the window is 0 to 100, whole.
    const qint64 inicio = std::max<qint64>(0, registro - alcance);
    const qint64 fim = std::min(total, std::max<qint64>(registro, 0) + alcance + 1);
    // A miss is final only when the window covered every record; otherwise the card may lie
    // outside it.
    const bool completa = inicio == 0 && fim == total;
    TCartao lido;
    arquivo.Posiciona(inicio);
    // The file is positioned once at inicio, and each Le is relied on to read the next record in
    // turn.
    for (qint64 r = inicio; r < fim; ++r) {
        arquivo.Le(lido);
        if (lido.ParaBytes() == bytes)
            return {r, completa};
    }
    return {-1, completa};
}
