// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TDialogos.h"

#include <QtGlobal>

namespace {
std::unique_ptr<TDialogos> &instancia()
{
    static std::unique_ptr<TDialogos> atual;
    return atual;
}
} // namespace

TDialogos &TDialogos::Atual()
{
    // Start-up installs the Qt one and every test its own: a box asked for
    // before that is a fault of the program, not a box to show.
    if (!instancia())
        qFatal("TDialogos::Atual: no dialog seam installed");
    return *instancia();
}

std::unique_ptr<TDialogos> TDialogos::Define(std::unique_ptr<TDialogos> novo)
{
    std::unique_ptr<TDialogos> antigo = std::move(instancia());
    instancia() = std::move(novo);
    return antigo;
}
