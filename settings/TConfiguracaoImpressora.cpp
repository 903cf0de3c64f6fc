// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/TConfiguracaoImpressora.h"

#include "settings/TItemConfiguracao.h"

#include <QVariant>

namespace {
// The trailing slash puts each key under the group, as in "Impressora/destino".
const QString Grupo = QStringLiteral("Impressora/");
} // namespace

std::optional<TConfiguracaoImpressora> TConfiguracaoImpressora::Le()
{
    const auto configuracao = AbreConfiguracao();
    // No destino key means no choice was ever kept.
    if (!configuracao->contains(Grupo + QStringLiteral("destino")))
        return std::nullopt;
    TConfiguracaoImpressora c;
    const QString destino = configuracao->value(Grupo + QStringLiteral("destino")).toString();
    // Any other value, such as one edited by hand, makes the whole choice unusable rather than
    // guessed.
    if (destino != QLatin1String("arquivo") && destino != QLatin1String("fila"))
        return std::nullopt;
    c.ParaArquivo = destino == QLatin1String("arquivo");
    c.Arquivo = configuracao->value(Grupo + QStringLiteral("arquivo")).toString();
    c.Impressora = configuracao->value(Grupo + QStringLiteral("fila")).toString();
    c.LarguraMm = configuracao->value(Grupo + QStringLiteral("larguraMm")).toDouble();
    c.AlturaMm = configuracao->value(Grupo + QStringLiteral("alturaMm")).toDouble();
    c.Paisagem = configuracao->value(Grupo + QStringLiteral("paisagem")).toBool();
    // A PDF destination needs a path, while an empty queue name is kept and means the system's
    // default.
    if (c.ParaArquivo && c.Arquivo.isEmpty())
        return std::nullopt;
    // A paper of no size, or of an absurd one, is no choice.
    if (!(c.LarguraMm > 0 && c.LarguraMm < 10000 && c.AlturaMm > 0 && c.AlturaMm < 10000))
        c.LarguraMm = c.AlturaMm = 0;
    return c;
}

void TConfiguracaoImpressora::Grava() const
{
    const auto configuracao = AbreConfiguracao();
    // Written as the same two words that Le accepts.
    configuracao->setValue(Grupo + QStringLiteral("destino"),
                           ParaArquivo ? QStringLiteral("arquivo") : QStringLiteral("fila"));
    configuracao->setValue(Grupo + QStringLiteral("arquivo"), Arquivo);
    configuracao->setValue(Grupo + QStringLiteral("fila"), Impressora);
    configuracao->setValue(Grupo + QStringLiteral("larguraMm"), LarguraMm);
    configuracao->setValue(Grupo + QStringLiteral("alturaMm"), AlturaMm);
    configuracao->setValue(Grupo + QStringLiteral("paisagem"), Paisagem);
}
