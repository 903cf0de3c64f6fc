// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TDispositivoImpressao.h"

#include "print/TErrosImpressora.h"
#include "base/EErro.h"

// Devices call this before NewPage or EndDoc, so a closed device raises one shared error.
void TDispositivoImpressao::ExigeDocumento() const
{
    if (!Printing())
        throw EErro(TErrosImpressora::NaoImprimindo());
}
