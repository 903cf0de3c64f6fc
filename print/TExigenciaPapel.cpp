// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TExigenciaPapel.h"

#include "base/EErro.h"

#include <QLocale>
#include <QPageLayout>
#include <QRectF>

namespace {
// A hair of tolerance: Letter is exactly 8.5 x 11 in, and sizes in points
// are rounded.
constexpr double Folga = 0.01;

QString Polegadas(double valor)
{
    // The Brazilian locale uses a decimal comma, with three significant digits: 8.27 becomes
    // "8,27" and 11.69 becomes "11,7".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'g', 3);
}
} // namespace

bool TExigenciaPapel::Suficiente(const QPageLayout &papel)
{
    const QRectF folha = papel.fullRect(QPageLayout::Inch);
    // A4 in portrait (8.27 × 11.69 in) passes; in landscape its height of 8.27 fails. The
    // tolerance lets Letter pass even when rounding gives 10.999.
    return folha.width() + Folga >= LarguraMinima && folha.height() + Folga >= AlturaMinima;
}

QString TExigenciaPapel::Mensagem(const QPageLayout &papel)
{
    const QRectF folha = papel.fullRect(QPageLayout::Inch);
    return QStringLiteral(
               "O relatório precisa de uma folha de pelo menos 8\u00a0×\u00a011 polegadas na vertical, como "
               "Carta ou A4 em retrato; a folha escolhida mede %1\u00a0×\u00a0%2 polegadas. Escolha outro papel "
               "ou a orientação retrato em Configurar Impressora")
        .arg(Polegadas(folha.width()), Polegadas(folha.height()));
}

void TExigenciaPapel::Exige(const QPageLayout &papel)
{
    // The error is raised only for a sheet that is too small; otherwise nothing happens.
    if (!Suficiente(papel))
        throw EErro(Mensagem(papel));
}
