// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TDispositivoGravador.h"

#include "print/TErrosImpressora.h"
#include "base/EErro.h"

// Copies the matching records out of Chamadas and keeps their recorded order, so clearing or
// growing Chamadas later does not change a list already returned.
QList<TDispositivoGravador::TChamada> TDispositivoGravador::DoTipo(TTipo tipo) const
{
    QList<TChamada> lista;
    for (const TChamada &c : Chamadas)
        if (c.Tipo == tipo)
            lista.append(c);
    return lista;
}

// Snapshots the current page, font, size, style, brush and pen into a new record and returns a
// reference to it so the caller can fill in the fields for that call; the reference is only good
// until the next append to Chamadas.
TDispositivoGravador::TChamada &TDispositivoGravador::Grava(TTipo tipo)
{
    TChamada c;
    c.Tipo = tipo;
    c.Pagina = m_pagina;
    c.Fonte = m_fonte;
    c.Tamanho = m_tamanho;
    c.Estilo = m_estilo;
    c.Fundo = m_fundo;
    c.Caneta = m_caneta;
    Chamadas.append(c);
    return Chamadas.last();
}

void TDispositivoGravador::BeginDoc()
{
    // An open document is reported before a missing printer, so a BeginDoc repeated while
    // SemImpressora is set still throws EmProcesso.
    if (m_imprimindo)
        throw EErro(TErrosImpressora::EmProcesso());
    if (SemImpressora)
        throw EErro(TErrosImpressora::SemPadrao());
    m_imprimindo = true;
    m_pagina = 1;
    // Cleared here so PaginasEmitidas reads 0 for as long as the document is printing.
    m_paginasEmitidas = 0;
    Grava(TTipo::BeginDoc);
}

void TDispositivoGravador::NewPage()
{
    ExigeDocumento();
    // The record keeps the page being left; after BeginDoc and one NewPage it carries Pagina 1 and
    // the page becomes 2.
    Grava(TTipo::NewPage);
    ++m_pagina;
}

void TDispositivoGravador::EndDoc()
{
    ExigeDocumento();
    Grava(TTipo::EndDoc);
    // The current page number is the page count: BeginDoc, NewPage, EndDoc gives 2.
    m_paginasEmitidas = m_pagina;
    m_imprimindo = false;
    m_pagina = 0;
}

void TDispositivoGravador::Abort() noexcept
{
    // Does nothing outside a document, so Abort can be called unconditionally during cleanup; it
    // leaves PaginasEmitidas at the 0 that BeginDoc set.
    if (!m_imprimindo)
        return;
    Grava(TTipo::Abort);
    m_imprimindo = false;
    m_pagina = 0;
}

TMetricasTexto TDispositivoGravador::TextMetrics()
{
    const std::int32_t emPixels = m_tamanho * Geometria.PixelsPerInchY;
    // Example: size 11 at 600 dpi gives 6600, so a height of 110 and a leading of 11.
    return {emPixels / 60, emPixels / 600};
}

void TDispositivoGravador::SetFont(const QString &nome, std::uint16_t tamanho, TFontStyles estilo)
{
    // An empty name keeps the previous font, but the record still stores the name exactly as it
    // was asked for.
    if (!nome.isEmpty())
        m_fonte = nome;
    m_tamanho = tamanho;
    m_estilo = estilo;
    Grava(TTipo::SetFont).Texto = nome;
}

std::int32_t TDispositivoGravador::TextWidth(const QString &texto)
{
    // Example: "Ana" at size 10 and 600 dpi gives 3 * 10 * 600 / 144 = 125 with integer division.
    return static_cast<std::int32_t>(texto.size()) * m_tamanho * Geometria.PixelsPerInchX / 144;
}

void TDispositivoGravador::TextOut(std::int32_t x, std::int32_t y, const QString &texto)
{
    TChamada &c = Grava(TTipo::TextOut);
    c.Texto = texto;
    c.X = x;
    c.Y = y;
}

void TDispositivoGravador::SetPenWidth(std::uint16_t largura)
{
    m_caneta = largura;
    Grava(TTipo::SetPenWidth).Valor = largura;
}

void TDispositivoGravador::SetBrushColor(const QColor &cor)
{
    m_fundo = cor;
    // Only the red component is recorded, so the checks assume grey colours.
    Grava(TTipo::SetBrushColor).Valor = cor.red();
}

void TDispositivoGravador::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    TChamada &c = Grava(TTipo::Rectangle);
    c.X = x1;
    c.Y = y1;
    c.X2 = x2;
    c.Y2 = y2;
}

void TDispositivoGravador::FillRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                         const QColor &cor)
{
    TChamada &c = Grava(TTipo::FillRectangle);
    c.X = x1;
    c.Y = y1;
    c.X2 = x2;
    c.Y2 = y2;
    c.Valor = cor.red();
}

void TDispositivoGravador::Draw(std::int32_t x, std::int32_t y, const QImage &)
{
    TChamada &c = Grava(TTipo::Draw);
    c.X = x;
    c.Y = y;
}
