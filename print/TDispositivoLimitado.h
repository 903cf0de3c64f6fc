// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/TDispositivoImpressao.h"

// Draws the first `limite` pages of a document on another device and only
// counts the pages after them, so that the preview of a long report holds a
// bounded number of pages and still knows how many the whole report has.
// With a limit of 0 no document is begun on the other device: it is only
// asked for its geometry and font metrics, and its font is put back at the
// end, so that it is left as it was found.
//
// Past the limit text widths are not measured (they are 0): a width places
// a text across its line and cuts it, but never moves a line or a page, so
// the count is that of the report drawn whole.
class TDispositivoLimitado : public TDispositivoImpressao
{
public:
    TDispositivoLimitado(TDispositivoImpressao &real, std::int32_t limite);

    // The pages of the open document so far, or of the last one.
    std::int32_t Paginas() const { return m_pagina; }

    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() noexcept override;
    bool Printing() const override { return m_aberto; }
    std::int32_t PageNumber() const override { return m_pagina; }

    std::int32_t PageWidth() const override { return m_real.PageWidth(); }
    std::int32_t PageHeight() const override { return m_real.PageHeight(); }
    std::int32_t PixelsPerInchX() const override { return m_real.PixelsPerInchX(); }
    std::int32_t PixelsPerInchY() const override { return m_real.PixelsPerInchY(); }
    TParPixels PhysicalPageSize() const override { return m_real.PhysicalPageSize(); }
    TParPixels PrintingOffset() const override { return m_real.PrintingOffset(); }
    TMetricasTexto TextMetrics() override { return m_real.TextMetrics(); }

    void SetFont(const QString &nome, std::uint16_t tamanho, TFontStyles estilo) override;
    QString FontName() const override { return m_real.FontName(); }
    std::uint16_t FontSize() const override { return m_real.FontSize(); }
    TFontStyles FontStyle() const override { return m_real.FontStyle(); }

    std::int32_t TextWidth(const QString &texto) override;
    void TextOut(std::int32_t x, std::int32_t y, const QString &texto) override;
    void SetPenWidth(std::uint16_t largura) override;
    void SetBrushColor(const QColor &cor) override;
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void FillRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const QColor &cor) override;
    void Draw(std::int32_t x, std::int32_t y, const QImage &grafico) override;

private:
    // Whether the page being laid out goes to the other device.
    bool Desenha() const { return m_aberto && m_pagina <= m_limite; }
    void Encerra() noexcept;

    TDispositivoImpressao &m_real;
    std::int32_t m_limite;
    std::int32_t m_pagina = 0;
    bool m_aberto = false;
    // The other device's font when a count began.
    QString m_fonte;
    std::uint16_t m_tamanho = 0;
    TFontStyles m_estilo;
};
