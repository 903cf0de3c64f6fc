// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TErrosImpressora.h"

QString TErrosImpressora::EmProcesso()
{
    // Each message is a fixed text built on every call; callers show or raise it as it stands.
    return QStringLiteral("Impressão em processo");
}

QString TErrosImpressora::SemPadrao()
{
    return QStringLiteral("Não existe padrão para a impressora corrente");
}

QString TErrosImpressora::NaoImprimindo()
{
    return QStringLiteral("Printer is not currently printing");
}
