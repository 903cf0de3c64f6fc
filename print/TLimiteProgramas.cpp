// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TLimiteProgramas.h"

namespace {
constexpr int LimitePadraoMs = 120000;

int &Limite()
{
    // One value shared by every caller; it starts at 120000 ms.
    static int limite = LimitePadraoMs;
    return limite;
}
} // namespace

int TLimiteProgramas::Ms()
{
    return Limite();
}

void TLimiteProgramas::DefineMs(int limite)
{
    // For example, DefineMs(0) or DefineMs(-5) both restore 120000.
    Limite() = limite > 0 ? limite : LimitePadraoMs;
}

QString TLimiteProgramas::NaoRespondeu(const QString &programa)
{
    const int ms = Ms();
    // Seconds are truncated: 1500 ms shows as "1 s", and anything under a second is shown in ms.
    const QString tempo = ms >= 1000 ? QStringLiteral("%1 s").arg(ms / 1000) : QStringLiteral("%1 ms").arg(ms);
    return QStringLiteral("O programa %1 não respondeu em %2").arg(programa, tempo);
}
