// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/TFontStyles.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>

class QPaintDevice;

// The fonts the report asks for, as this system can print them:
// "Times New Roman" and the other usual office fonts fall back to their
// metric twins when missing, and a missing "Wingdings" is replaced by
// symbols from a font that has them ("(" prints as a telephone).
class TFontesImpressao
{
public:
    struct TFonte
    {
        QFont Fonte;
        QFontMetrics Metricas; // at the resolution it was resolved for
        bool Simbolos = false; // stands in for a missing symbol font
    };

    // The font for a name, size in points and style, measured on
    // `dispositivo`; built once per request and resolution.
    const TFonte &Resolve(const QString &nome, std::uint16_t tamanho, TFontStyles estilo,
                          const QPaintDevice &dispositivo, int resolucao);

    // The Qt font for a request; `simbolos` tells whether it stands in for
    // a missing symbol font.
    static QFont FonteQt(const QString &nome, std::uint16_t tamanho, TFontStyles estilo, bool &simbolos);
    // The text as drawn: symbol-font characters become their Unicode
    // equivalents when the font stands in for a symbol font.
    static QString TextoVisivel(const QString &texto, bool simbolos);

private:
    QHash<QString, std::shared_ptr<TFonte>> m_fontes;
};
