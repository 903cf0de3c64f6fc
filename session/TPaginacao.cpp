// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/TPaginacao.h"

#include <algorithm>

namespace {
QString TresDigitos(qint64 n)
{
    const QString texto = QString::number(n);
    // Zeros are padded on the left up to three digits. Example: 5 gives "005" and 42 gives "042",
    // while 1234 stays "1234" because max clamps the pad length to 0.
    return QStringLiteral("000").left(std::max<qsizetype>(0, 3 - texto.size())) + texto;
}
} // namespace

qint64 TPaginacao::TotalPaginas(qint64 cartoes)
{
    return PaginaDoUltimo(cartoes);
}

qint64 TPaginacao::PaginaDoUltimo(qint64 cartoes)
{
    // 12 cards put the last one, record 11, on page 2; 0 cards still give page 1.
    return cartoes > 0 ? PaginaDoRegistro(cartoes - 1) : 1;
}

qint64 TPaginacao::PaginaDoRegistro(qint64 registro)
{
    // Records 0 to 5 fall on page 1 and 6 to 11 on page 2.
    return registro / SlotsPorPagina + 1;
}

int TPaginacao::SlotDoRegistro(qint64 registro)
{
    // Example: record 7 is slot 2 of page 2.
    return int(registro % SlotsPorPagina) + 1;
}

qint64 TPaginacao::PrimeiroRegistro(qint64 pagina)
{
    return (pagina - 1) * SlotsPorPagina;
}

QString TPaginacao::Rotulo(qint64 pagina, qint64 total)
{
    return QStringLiteral("Pág: ") + TresDigitos(pagina) + QStringLiteral(" / ") + TresDigitos(total);
}
