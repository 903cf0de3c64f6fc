#include "storage/TShortString30.h"

#include "storage/TCodigoPagina.h"

#include <algorithm>

QString TShortString30::Texto() const
{
    return TCodigoPagina::Instancia().Decodifica(Bytes.data(), TamanhoEfetivo());
}

void TShortString30::DefineTexto(const QString &texto)
{
    const QByteArray bytes = TCodigoPagina::Instancia().Codifica(texto.left(Capacidade));
    const int n = int(std::min<qsizetype>(bytes.size(), Capacidade));
    std::copy_n(bytes.constData(), n, Bytes.begin());
    Tamanho = uint8_t(n);
}
