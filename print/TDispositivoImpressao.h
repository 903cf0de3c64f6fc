// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/TFontStyles.h"

#include <QColor>
#include <QString>
#include <cstdint>

class QImage;

// Height (ascent plus descent) and external leading of a font, in pixels.
struct TMetricasTexto
{
    std::int32_t Height = 0;
    std::int32_t ExternalLeading = 0;
};

// A width and height, or an x and y, in device pixels.
struct TParPixels
{
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// The printer and its drawing canvas, as the print engine sees them.
// Canvas positions have their origin at the printable area's top-left
// corner. Document errors are raised as EErro with the texts of
// TErrosImpressora: BeginDoc with a document open, BeginDoc with no printer
// and no file, NewPage/EndDoc with no document open.
class TDispositivoImpressao
{
public:
    virtual ~TDispositivoImpressao() = default;

    // Document and page control.
    virtual void BeginDoc() = 0;       // opens the job at page 1
    virtual void NewPage() = 0;        // ejects the page; the page number grows by one
    virtual void EndDoc() = 0;         // ejects the last page and closes the job
    virtual void Abort() noexcept = 0; // discards an open job (no output is left); no-op when idle
    virtual bool Printing() const = 0;
    // Raises "Printer is not currently printing" unless a document is open.
    void ExigeDocumento() const;
    virtual std::int32_t PageNumber() const = 0;

    // Device queries.
    virtual std::int32_t PageWidth() const = 0;  // printable width, pixels
    virtual std::int32_t PageHeight() const = 0; // printable height, pixels
    virtual std::int32_t PixelsPerInchX() const = 0;
    virtual std::int32_t PixelsPerInchY() const = 0;
    virtual TParPixels PhysicalPageSize() const = 0; // sheet width and height
    virtual TParPixels PrintingOffset() const = 0;   // sheet corner to printable corner
    virtual TMetricasTexto TextMetrics() = 0;        // of the current canvas font

    // Canvas font. An empty name leaves the name as it was.
    virtual void SetFont(const QString &nome, std::uint16_t tamanho, TFontStyles estilo) = 0;
    virtual QString FontName() const = 0;
    virtual std::uint16_t FontSize() const = 0;
    virtual TFontStyles FontStyle() const = 0;

    // Canvas drawing.
    virtual std::int32_t TextWidth(const QString &texto) = 0;
    // Top-left corner at (x, y), on an opaque background of the brush colour.
    virtual void TextOut(std::int32_t x, std::int32_t y, const QString &texto) = 0;
    virtual void SetPenWidth(std::uint16_t largura) = 0; // outline stays black
    virtual void SetBrushColor(const QColor &cor) = 0;
    // Outlined with the pen, filled with the brush.
    virtual void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
    // Covers exactly the pixels from (x1, y1) up to, not including, (x2, y2)
    // with the colour; no outline, and the brush is left as it is.
    virtual void FillRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                               const QColor &cor) = 0;
    // At the graphic's own size, top-left corner at (x, y).
    virtual void Draw(std::int32_t x, std::int32_t y, const QImage &grafico) = 0;
};
