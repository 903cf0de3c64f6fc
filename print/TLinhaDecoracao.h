// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/TAlinhamento.h"
#include "print/TFontStyles.h"

#include <QString>
#include <cstdint>

class QImage;

// A header or footer line, drawn on every page as the page ends.
struct TLinhaDecoracao
{
    QString Texto; // at most 240 characters kept; empty: the line is not drawn
    float X = 0;   // inches, for TAlinhamento::Esquerda
    float Y = 0;   // inches, or -1 (the next line) / -2 (the same line)
    TAlinhamento Alinhamento = TAlinhamento::Esquerda;
    QString Fonte; // at most 80 characters kept; empty keeps the current name
    std::uint16_t Tamanho = 0;
    TFontStyles Estilo{};
    const QImage *Grafico = nullptr; // drawn at the printable corner with the text; not owned
};
