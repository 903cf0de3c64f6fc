// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TDispositivoLimitado.h"

#include "print/TErrosImpressora.h"
#include "base/EErro.h"

// The other device is held by reference and must outlive this one.
TDispositivoLimitado::TDispositivoLimitado(TDispositivoImpressao &real, std::int32_t limite)
    : m_real(real), m_limite(limite)
{}

void TDispositivoLimitado::BeginDoc()
{
    // A second BeginDoc while open raises the same error as a real device.
    if (m_aberto)
        throw EErro(TErrosImpressora::EmProcesso());
    if (m_limite > 0) {
        m_real.BeginDoc();
    } else {
        // With limit 0 only the font is saved, to be restored when the count ends.
        m_fonte = m_real.FontName();
        m_tamanho = m_real.FontSize();
        m_estilo = m_real.FontStyle();
    }
    m_aberto = true;
    m_pagina = 1;
}

void TDispositivoLimitado::NewPage()
{
    ExigeDocumento();
    // The other device gets a new page only between kept pages; with limit 3, pages 1→2 and 2→3
    // are ejected there and 3→4 is not, leaving 3 pages.
    if (m_pagina < m_limite)
        m_real.NewPage();
    ++m_pagina;
}

void TDispositivoLimitado::EndDoc()
{
    ExigeDocumento();
    if (m_limite > 0) {
        // Marked closed before the other device's EndDoc, so a throw there still leaves this
        // device idle.
        m_aberto = false;
        m_real.EndDoc();
    } else {
        Encerra();
    }
}

void TDispositivoLimitado::Abort() noexcept
{
    // Idle, this only clears the flag, as an Abort on an idle device must.
    if (m_aberto && m_limite > 0)
        m_real.Abort();
    else if (m_aberto)
        Encerra();
    m_aberto = false;
}

// Ends a count: the other device gets its font back.
void TDispositivoLimitado::Encerra() noexcept
{
    m_aberto = false;
    // SetFont may throw, but this method is noexcept, so nothing leaves it.
    try {
        m_real.SetFont(m_fonte, m_tamanho, m_estilo);
    } catch (...) {
        // A font that cannot be had back leaves the one in use; nothing to tell.
    }
}

void TDispositivoLimitado::SetFont(const QString &nome, std::uint16_t tamanho, TFontStyles estilo)
{
    // Forwarded in every mode, because TextMetrics reads the other device's font, so a count sees
    // the same metrics as a drawn page.
    m_real.SetFont(nome, tamanho, estilo);
}

// Pen and brush change no line or page: a count leaves them alone.
void TDispositivoLimitado::SetPenWidth(std::uint16_t largura)
{
    if (m_limite > 0)
        m_real.SetPenWidth(largura);
}

void TDispositivoLimitado::SetBrushColor(const QColor &cor)
{
    if (m_limite > 0)
        m_real.SetBrushColor(cor);
}

std::int32_t TDispositivoLimitado::TextWidth(const QString &texto)
{
    // Past the limit, or with no document open, the width is 0 and nothing is measured.
    return Desenha() ? m_real.TextWidth(texto) : 0;
}

void TDispositivoLimitado::TextOut(std::int32_t x, std::int32_t y, const QString &texto)
{
    // Drawing reaches the other device only on pages up to the limit; with limit 0 it never does.
    if (Desenha())
        m_real.TextOut(x, y, texto);
}

void TDispositivoLimitado::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    if (Desenha())
        m_real.Rectangle(x1, y1, x2, y2);
}

void TDispositivoLimitado::FillRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                         const QColor &cor)
{
    if (Desenha())
        m_real.FillRectangle(x1, y1, x2, y2, cor);
}

void TDispositivoLimitado::Draw(std::int32_t x, std::int32_t y, const QImage &grafico)
{
    if (Desenha())
        m_real.Draw(x, y, grafico);
}
