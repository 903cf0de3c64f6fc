// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/TDispositivoImpressao.h"

#include <QList>
#include <QString>

// A printer that draws nothing and records every call, with fixed metrics so
// layouts can be checked to the pixel.
//
// Default geometry: 600 pixels per inch both ways, Letter paper (5100 x 6600
// pixels), a quarter-inch unprintable border on every side (offset 150, 150;
// printable 4800 x 6300). Every field of TGeometria can be changed.
//
// Font metrics, for a font of `size` points (any name, any style):
//   Height          = size * PixelsPerInchY / 60   (integer division; 1.2 em)
//   ExternalLeading = size * PixelsPerInchY / 600  (0.12 em)
//   TextWidth(t)    = length(t) * size * PixelsPerInchX / 144  (half an em a character)
// So "Times New Roman" 11 at 600 dpi has a line of 110 + 11 = 121 pixels.
class TDispositivoGravador : public TDispositivoImpressao
{
public:
    struct TGeometria
    {
        std::int32_t PixelsPerInchX = 600;
        std::int32_t PixelsPerInchY = 600;
        std::int32_t PaperWidth = 5100;
        std::int32_t PaperHeight = 6600;
        std::int32_t LeftOffset = 150;
        std::int32_t TopOffset = 150;
        std::int32_t PageWidth = 4800; // printable
        std::int32_t PageHeight = 6300;
    };

    enum class TTipo {
        BeginDoc,
        NewPage,
        EndDoc,
        Abort,
        SetFont,
        TextOut,
        SetPenWidth,
        SetBrushColor,
        Rectangle,
        FillRectangle,
        Draw
    };

    // One recorded call, with the canvas state as it stood when it was made.
    struct TChamada
    {
        TTipo Tipo = TTipo::BeginDoc;
        QString Texto;               // TextOut text; SetFont name as asked
        std::int32_t X = 0, Y = 0;   // TextOut / Draw position; Rectangle first corner
        std::int32_t X2 = 0, Y2 = 0; // Rectangle second corner
        std::int32_t Valor = 0;      // SetPenWidth width; SetBrushColor, FillRectangle grey (red part)
        std::int32_t Pagina = 0;     // page number at the call
        QString Fonte;               // canvas font after the call
        std::uint16_t Tamanho = 0;
        TFontStyles Estilo;
        QColor Fundo;             // brush colour at the call
        std::uint16_t Caneta = 0; // pen width at the call
    };

    TDispositivoGravador() = default;
    explicit TDispositivoGravador(const TGeometria &geometria) : Geometria(geometria) {}

    TGeometria Geometria;
    bool SemImpressora = false; // BeginDoc fails as with no printer installed
    QList<TChamada> Chamadas;

    // The recorded calls of one kind, in order.
    QList<TChamada> DoTipo(TTipo tipo) const;
    // The TextOut calls, in order.
    QList<TChamada> Textos() const { return DoTipo(TTipo::TextOut); }
    QColor Fundo() const { return m_fundo; }
    std::uint16_t Caneta() const { return m_caneta; }
    // Number of pages ejected by the finished document (0 while printing).
    std::int32_t PaginasEmitidas() const { return m_paginasEmitidas; }

    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() noexcept override;
    bool Printing() const override { return m_imprimindo; }
    std::int32_t PageNumber() const override { return m_pagina; }

    std::int32_t PageWidth() const override { return Geometria.PageWidth; }
    std::int32_t PageHeight() const override { return Geometria.PageHeight; }
    std::int32_t PixelsPerInchX() const override { return Geometria.PixelsPerInchX; }
    std::int32_t PixelsPerInchY() const override { return Geometria.PixelsPerInchY; }
    TParPixels PhysicalPageSize() const override { return {Geometria.PaperWidth, Geometria.PaperHeight}; }
    TParPixels PrintingOffset() const override { return {Geometria.LeftOffset, Geometria.TopOffset}; }
    TMetricasTexto TextMetrics() override;

    void SetFont(const QString &nome, std::uint16_t tamanho, TFontStyles estilo) override;
    QString FontName() const override { return m_fonte; }
    std::uint16_t FontSize() const override { return m_tamanho; }
    TFontStyles FontStyle() const override { return m_estilo; }

    std::int32_t TextWidth(const QString &texto) override;
    void TextOut(std::int32_t x, std::int32_t y, const QString &texto) override;
    void SetPenWidth(std::uint16_t largura) override;
    void SetBrushColor(const QColor &cor) override;
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void FillRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const QColor &cor) override;
    void Draw(std::int32_t x, std::int32_t y, const QImage &grafico) override;

private:
    TChamada &Grava(TTipo tipo);

    bool m_imprimindo = false;
    std::int32_t m_pagina = 0;
    std::int32_t m_paginasEmitidas = 0;
    QString m_fonte = QStringLiteral("Arial");
    std::uint16_t m_tamanho = 10;
    TFontStyles m_estilo;
    QColor m_fundo = Qt::white;
    std::uint16_t m_caneta = 1;
};
