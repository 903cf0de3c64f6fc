// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/TShortString30.h"

#include "base/TCodigoPagina.h"

#include <algorithm>

// Decodes only TamanhoEfetivo bytes, so a length byte above 30 reads no further than the array,
// and tail bytes left over from a longer text never show.
QString TShortString30::Texto() const
{
    return TCodigoPagina::Instancia().Decodifica(Bytes.data(), TamanhoEfetivo());
}

void TShortString30::DefineTexto(const QString &texto)
{
    // Encoded in place: this runs for every field of every imported card.
    const TCodigoPagina &cp = TCodigoPagina::Instancia();
    // A 40-character text stores 30 bytes and length 30; an empty text writes no byte and sets
    // length 0.
    const int n = int(std::min<qsizetype>(texto.size(), Capacidade));
    for (int i = 0; i < n; ++i)
        Bytes[size_t(i)] = cp.Byte(texto.at(i));
    Tamanho = uint8_t(n);
}

TShortString30 TShortString30::SemResiduo() const
{
    TShortString30 limpa;
    limpa.Tamanho = Tamanho;
    // Only the live bytes are copied; the rest of limpa.Bytes keeps the zeros it was built with.
    std::copy_n(Bytes.begin(), TamanhoEfetivo(), limpa.Bytes.begin());
    return limpa;
}
