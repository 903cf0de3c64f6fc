// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TPrintObject.h"

#include "print/TImpressora.h"
#include "base/EErro.h"

#include <algorithm>
#include <cmath>

namespace {

// A box no taller (or no wider) than this prints as a rule: one solid band
// over the box, whatever the printer's resolution. Outlined, it would print
// as two hairlines at a high resolution.
constexpr float EspessuraMaximaRegra = 0.02F;

// Any other negative Y is handled as MesmaLinha by WriteText, so it never starts a page.
constexpr float ProximaLinha = -1.0F;
constexpr float MesmaLinha = -2.0F;

// Restores a value when the scope ends, also on an error.
template<class T>
class TRestaura
{
public:
    // The old value is saved before the temporary one is written. The destructor puts it back on
    // every exit, including an exception.
    TRestaura(T &variavel, T provisorio) : m_variavel(variavel), m_antigo(variavel) { variavel = provisorio; }
    ~TRestaura() { m_variavel = m_antigo; }
    TRestaura(const TRestaura &) = delete;
    TRestaura &operator=(const TRestaura &) = delete;

private:
    T &m_variavel;
    T m_antigo;
};

std::int32_t ParaPixels(float polegadas, std::int32_t porPolegada)
{
    // The product is kept as a 32-bit real and rounded half to even.
    const float produto = polegadas * static_cast<float>(porPolegada);
    // nearbyint uses the current rounding mode. For example, 0.125 in at 20 px/in is 2.5, which
    // gives 2, and 0.125 in at 12 px/in is 1.5, which also gives 2.
    return static_cast<std::int32_t>(std::nearbyint(produto));
}

QColor Cinza(std::uint16_t nivel)
{
    // Only the low 8 bits are used, so 255 is white and 256 wraps to 0, black.
    const int v = nivel & 0xFF;
    return QColor(v, v, v);
}

} // namespace

// Every engine built with this constructor draws on the one device of the process's printer.
TPrintObject::TPrintObject() : TPrintObject(TImpressora::Instancia().Dispositivo()) {}

TPrintObject::TPrintObject(TDispositivoImpressao &dispositivo) : m_dispositivo(dispositivo) {}

TPrintObject::~TPrintObject()
{
    // Abort acts only on a document begun and not finished, so destroying the engine after Finish
    // does nothing.
    Abort();
}

void TPrintObject::Abort() noexcept
{
    // The flag is cleared first, so a second call does not reach the device.
    if (m_documentoAberto) {
        m_documentoAberto = false;
        m_dispositivo.Abort();
    }
}

// ---------------------------------------------------------------- conversions

std::int32_t TPrintObject::InchesToPixelsX(float inches) const
{
    return ParaPixels(inches, m_pixelsPorPolegadaX);
}

std::int32_t TPrintObject::InchesToPixelsY(float inches) const
{
    return ParaPixels(inches, m_pixelsPorPolegadaY);
}

float TPrintObject::PixelsToInchesX(std::int32_t pixels) const
{
    return static_cast<float>(pixels) / static_cast<float>(m_pixelsPorPolegadaX);
}

float TPrintObject::PixelsToInchesY(std::int32_t pixels) const
{
    return static_cast<float>(pixels) / static_cast<float>(m_pixelsPorPolegadaY);
}

std::int32_t TPrintObject::LineHeightPixels()
{
    const TMetricasTexto metricas = m_dispositivo.TextMetrics();
    // A line's height is the font's height plus its external leading, in device pixels.
    return metricas.Height + metricas.ExternalLeading;
}

float TPrintObject::LineHeight()
{
    return PixelsToInchesY(static_cast<std::uint16_t>(LineHeightPixels()));
}

// ------------------------------------------------------------- device metrics

void TPrintObject::ReadDeviceMetrics()
{
    // SetFont calls this after every font change, so the metrics follow the device's current
    // state.
    m_pixelsPorPolegadaY = m_dispositivo.PixelsPerInchY();
    m_pixelsPorPolegadaX = m_dispositivo.PixelsPerInchX();
    const TParPixels deslocamento = m_dispositivo.PrintingOffset();
    const TParPixels papel = m_dispositivo.PhysicalPageSize();
    m_bordas.Esquerda = deslocamento.X;
    m_bordas.Topo = deslocamento.Y;
    m_larguraPapel = papel.X;
    m_alturaPapel = papel.Y;
    m_larguraPapelPolegadas = static_cast<float>(m_larguraPapel) / static_cast<float>(m_pixelsPorPolegadaX);
    m_alturaPapelPolegadas = static_cast<float>(m_alturaPapel) / static_cast<float>(m_pixelsPorPolegadaY);
    // For example, a paper width of 2550 px, a left offset of 75 and a printable width of 2400
    // leave a right border of 75.
    m_bordas.Direita = m_larguraPapel - m_bordas.Esquerda - m_dispositivo.PageWidth();
    m_bordas.Base = m_alturaPapel - m_bordas.Topo - m_dispositivo.PageHeight();
    // Margins never reach into the unprintable border.
    m_margens.Topo = std::max(m_margens.Topo, m_bordas.Topo);
    m_margens.Base = std::max(m_margens.Base, m_bordas.Base);
    m_margens.Esquerda = std::max(m_margens.Esquerda, m_bordas.Esquerda);
    m_margens.Direita = std::max(m_margens.Direita, m_bordas.Direita);
}

// ------------------------------------------------------------ document set-up

void TPrintObject::Start()
{
    // If BeginDoc throws, the flag stays false and the destructor does not abort a document that
    // was never begun.
    m_dispositivo.BeginDoc();
    m_documentoAberto = true;
    m_paginaAutomatica = true;
    ReadDeviceMetrics();
    // The previous job's page number, texts and boxes are cleared. Header and footer lines keep
    // their slots with empty texts, so none is drawn until set again.
    m_numeroPagina.Texto.clear();
    // Passing the borders themselves makes every margin equal to its border.
    SetMargins(PixelsToInchesY(m_bordas.Topo), PixelsToInchesY(m_bordas.Base), PixelsToInchesX(m_bordas.Esquerda),
               PixelsToInchesX(m_bordas.Direita));
    for (TDecoracao *decoracao : {&m_cabecalho, &m_rodape}) {
        for (TLinhaDecoracao &linha : decoracao->Linhas)
            linha.Texto.clear();
        decoracao->Caixa.Enabled = false;
        decoracao->Caixa.Shade = 0;
    }
    m_recuo = 0;
    m_yAtual = 0;
}

void TPrintObject::SetMargins(float top, float bottom, float left, float right)
{
    // If the two margins together reach the paper's size, both fall back to the borders. For
    // example, on 8.5 in paper, left 5 and right 4 make 9, so both margins become the borders.
    const bool horizontaisCaem = left + right >= m_larguraPapelPolegadas;
    const bool verticaisCaem = top + bottom >= m_alturaPapelPolegadas;
    auto margem = [](bool cai, float valor, std::int32_t convertido, std::int32_t deslocamento) {
        // A zero or negative margin also falls back to the border.
        if (cai || valor <= 0)
            return deslocamento;
        return std::max(convertido, deslocamento);
    };
    m_margens.Topo = margem(verticaisCaem, top, InchesToPixelsY(top), m_bordas.Topo);
    m_margens.Base = margem(verticaisCaem, bottom, InchesToPixelsY(bottom), m_bordas.Base);
    m_margens.Esquerda = margem(horizontaisCaem, left, InchesToPixelsX(left), m_bordas.Esquerda);
    m_margens.Direita = margem(horizontaisCaem, right, InchesToPixelsX(right), m_bordas.Direita);
}

void TPrintObject::SetBodyArea(float top, float bottom)
{
    m_topoCorpo = top;
    m_baseCorpo = bottom;
    // The current line is placed one line above the body top, so the first next-line write lands
    // exactly at `top`.
    m_yAtual = top - LineHeight();
}

void TPrintObject::SetFont(const QString &name, std::uint16_t size, TFontStyles style)
{
    m_dispositivo.SetFont(name, size, style);
    // Line height depends on the font, so the metrics are read again.
    ReadDeviceMetrics();
}

void TPrintObject::SetIndent(float value)
{
    m_recuo = value;
}

void TPrintObject::DefineLinha(TDecoracao &decoracao, std::int32_t index, std::int32_t maximo,
                               const TLinhaDecoracao &linha, const QString &nome)
{
    // A bad index raises EErro with the decoration's name and the allowed range.
    if (index < 1 || index > maximo)
        throw EErro(QStringLiteral("Linha de %1 %2 fora do intervalo de 1 a %3").arg(nome).arg(index).arg(maximo));
    // The vector only grows. Lines skipped over get default values with empty text, so they are
    // not drawn.
    if (decoracao.Linhas.size() < size_t(index))
        decoracao.Linhas.resize(size_t(index));
    TLinhaDecoracao &guardada = decoracao.Linhas[size_t(index - 1)];
    guardada = linha;
    guardada.Texto = linha.Texto.left(CapacidadeTexto);
    guardada.Fonte = linha.Fonte.left(CapacidadeNomeFonte);
}

void TPrintObject::SetHeaderLine(std::int32_t index, const TLinhaDecoracao &linha)
{
    DefineLinha(m_cabecalho, index, MaxHeaderLines, linha, QStringLiteral("cabeçalho"));
}

void TPrintObject::SetFooterLine(std::int32_t index, const TLinhaDecoracao &linha)
{
    DefineLinha(m_rodape, index, MaxFooterLines, linha, QStringLiteral("rodapé"));
}

void TPrintObject::SetPageNumberLine(float y, const QString &formatText, TAlinhamento alignment,
                                     const QString &fontName, std::uint16_t fontSize, TFontStyles fontStyle)
{
    // The X of -1 puts Esquerda-aligned numbers at the left margin, because WriteText reads a
    // negative X that way.
    m_numeroPagina = TLinhaDecoracao{formatText.left(CapacidadeTexto),   -1.0F,    y,         alignment,
                                     fontName.left(CapacidadeNomeFonte), fontSize, fontStyle, nullptr};
}

void TPrintObject::SetHeaderBox(bool enabled, std::uint16_t penWidth, float left, float top, float right, float bottom,
                                std::uint16_t shade)
{
    // The aggregate follows TCaixa's field order: left, top, right, bottom, enabled, shade, pen
    // width.
    m_cabecalho.Caixa = TCaixa{left, top, right, bottom, enabled, shade, penWidth};
}

void TPrintObject::SetFooterBox(bool enabled, std::uint16_t penWidth, float left, float top, float right, float bottom,
                                std::uint16_t shade)
{
    m_rodape.Caixa = TCaixa{left, top, right, bottom, enabled, shade, penWidth};
}
// -------------------------------------------------------------------- writing

void TPrintObject::GoToTop()
{
    m_yAtual = m_topoCorpo;
}

void TPrintObject::WriteText(const QString &text, float x, float y)
{
    // A negative X starts at the left margin. The result is kept off the left border, and the
    // indent is added after that clamp.
    std::int32_t px = x >= 0 ? InchesToPixelsX(x) : m_margens.Esquerda;
    px = std::max(px, m_bordas.Esquerda);
    if (m_recuo > 0)
        px += InchesToPixelsX(m_recuo);

    std::int32_t py = 0;
    // An absolute Y becomes the current line, so a later -1 write continues from it.
    if (y >= 0) {
        py = InchesToPixelsY(y);
        if (py < m_bordas.Topo)
            py = m_bordas.Topo;
        if (py > m_alturaPapel)
            py = m_alturaPapel - m_bordas.Base;
        m_yAtual = y;
    } else if (y == ProximaLinha) {
        // A page is started only when automatic paging is on and the next line would pass the
        // body's bottom. NextPage then sets the current line so that this line lands at the body
        // top.
        if (m_paginaAutomatica && m_yAtual + LineHeight() > m_baseCorpo)
            NextPage();
        const float topo = m_yAtual + LineHeight();
        py = InchesToPixelsY(topo);
        m_yAtual = topo;
    } else {
        // Same line; other negative codes are taken the same way, so they never page.
        py = InchesToPixelsY(m_yAtual);
    }

    // An empty text still moves the current line. The position sent to the device is relative to
    // the printable area, so the borders are subtracted.
    if (!text.isEmpty())
        m_dispositivo.TextOut(px - m_bordas.Esquerda, py - m_bordas.Topo, text);
}

void TPrintObject::WriteTextClipped(const QString &text, float x, float y, float right)
{
    std::int32_t px = x >= 0 ? InchesToPixelsX(x) : m_margens.Esquerda;
    px = std::max(px, m_bordas.Esquerda);
    if (m_recuo > 0)
        px += InchesToPixelsX(m_recuo);
    // For example, at 300 px/in, right 4 in gives 1200 px; starting at px 300 leaves a width of
    // 900.
    const std::int32_t largura = InchesToPixelsX(right) - px;
    // WriteText works out the position again from the same x, y and indent.
    WriteText(Encurtado(text, largura), x, y);
}

QString TPrintObject::Encurtado(const QString &text, std::int32_t largura)
{
    if (text.isEmpty() || m_dispositivo.TextWidth(text) <= largura)
        return text;
    // The longest start of the text that fits with the ellipsis, which
    // shows that something was left out.
    const QString reticencias(QChar(0x2026));
    // A binary search that keeps two bounds: `cabe` characters plus the ellipsis fit, and
    // `naoCabe` characters do not. It ends when they are adjacent.
    qsizetype cabe = 0, naoCabe = text.size();
    while (naoCabe - cabe > 1) {
        const qsizetype meio = (cabe + naoCabe) / 2;
        if (m_dispositivo.TextWidth(text.left(meio) + reticencias) <= largura)
            cabe = meio;
        else
            naoCabe = meio;
    }
    // When even the ellipsis alone is too wide, nothing is drawn.
    if (cabe == 0 && m_dispositivo.TextWidth(reticencias) > largura)
        return QString();
    return text.left(cabe) + reticencias;
}

void TPrintObject::EscreveSemRecuo(const QString &text, std::int32_t x, float y)
{
    // The indent is zero only while this write runs, so centred and right-aligned text ignore it.
    const TRestaura<float> semRecuo(m_recuo, 0.0F);
    // Too wide for the printable area: start at the left margin.
    WriteText(text, x < 0 ? -1.0F : PixelsToInchesX(x), y);
}

void TPrintObject::WriteCenter(const QString &text, float y)
{
    const std::int32_t w = m_dispositivo.TextWidth(text);
    // The x is the printable area's midpoint in paper pixels minus half the text. For example,
    // paper 2550 with borders 75 and 75 gives a midpoint of 1275, so a 600 px text starts at 975.
    const std::int32_t x = (m_larguraPapel - m_bordas.Direita + m_bordas.Esquerda) / 2 - w / 2;
    EscreveSemRecuo(text, x, y);
}

void TPrintObject::WriteRight(const QString &text, float y)
{
    const std::int32_t w = m_dispositivo.TextWidth(text);
    const std::int32_t x = m_larguraPapel - m_bordas.Esquerda - m_bordas.Direita - w;
    EscreveSemRecuo(text, x, y);
}

void TPrintObject::NextLine()
{
    // Unlike a -1 write, this never starts a page.
    m_yAtual += LineHeight();
}

void TPrintObject::SkipLines(std::uint16_t count)
{
    for (std::uint16_t i = 0; i < count; ++i)
        NextLine();
}

// ---------------------------------------------------------------------- pages

void TPrintObject::NextPage()
{
    m_dispositivo.ExigeDocumento();
    // Decorations are drawn on the page that is ending, before the device moves to the next one.
    Desenha(m_cabecalho);
    Desenha(m_rodape);
    DrawPageNumber();
    // The current line is reset before NewPage, so the next -1 write lands at the body top.
    m_yAtual = m_topoCorpo - LineHeight();
    m_dispositivo.NewPage();
}

void TPrintObject::Finish()
{
    m_dispositivo.ExigeDocumento();
    Desenha(m_cabecalho);
    Desenha(m_rodape);
    DrawPageNumber();
    // If EndDoc throws, the flag stays set and the destructor aborts the document.
    m_dispositivo.EndDoc();
    m_documentoAberto = false;
}

// ---------------------------------------------------------------------- boxes

void TPrintObject::DrawBox(std::uint16_t penWidth, float left, float top, float right, float bottom)
{
    // A shade of 255 fills the box with white.
    DrawShadedBox(penWidth, 255, left, top, right, bottom);
}

void TPrintObject::DrawShadedBox(std::uint16_t penWidth, std::uint16_t shade, float left, float top, float right,
                                 float bottom)
{
    // Inches are converted to device pixels, then moved into printable-area coordinates by
    // subtracting the borders.
    DrawRectangle(InchesToPixelsX(left) - m_bordas.Esquerda, InchesToPixelsY(top) - m_bordas.Topo,
                  InchesToPixelsX(right) - m_bordas.Esquerda, InchesToPixelsY(bottom) - m_bordas.Topo, penWidth, shade);
}

void TPrintObject::DrawRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                 std::uint16_t penWidth, std::uint16_t shade)
{
    // Corners off the printable area are brought back onto it.
    const std::int32_t largura = std::max(0, m_larguraPapel - m_bordas.Esquerda - m_bordas.Direita);
    const std::int32_t altura = std::max(0, m_alturaPapel - m_bordas.Topo - m_bordas.Base);
    m_dispositivo.SetPenWidth(penWidth);
    m_dispositivo.SetBrushColor(Cinza(shade));
    x1 = std::clamp(x1, 0, largura);
    y1 = std::clamp(y1, 0, altura);
    x2 = std::clamp(x2, 0, largura);
    y2 = std::clamp(y2, 0, altura);
    // For example, at 300 px/in the limit is 6 px, so a box 5 px tall is filled solid black as a
    // rule.
    const bool regra = std::abs(y2 - y1) <= InchesToPixelsY(EspessuraMaximaRegra)
                       || std::abs(x2 - x1) <= InchesToPixelsX(EspessuraMaximaRegra);
    if (!regra) {
        m_dispositivo.Rectangle(x1, y1, x2, y2);
        return;
    }
    // At least one pixel thick, so that it shows at any resolution.
    const std::int32_t esquerda = std::min(x1, x2), topo = std::min(y1, y2);
    // Right and bottom are kept at least one pixel past left and top.
    const std::int32_t direita = std::max(std::max(x1, x2), esquerda + 1);
    const std::int32_t base = std::max(std::max(y1, y2), topo + 1);
    m_dispositivo.FillRectangle(esquerda, topo, direita, base, Qt::black);
}

// ---------------------------------------------------------------- decorations

void TPrintObject::SaveFont()
{
    // The saved font name is cut to CapacidadeFonteGuardada characters.
    m_fonteGuardada = m_dispositivo.FontName().left(CapacidadeFonteGuardada);
    m_tamanhoGuardado = m_dispositivo.FontSize();
    m_estiloGuardado = m_dispositivo.FontStyle();
}

void TPrintObject::RestoreFont()
{
    SetFont(m_fonteGuardada, m_tamanhoGuardado, m_estiloGuardado);
}

void TPrintObject::DesenhaLinha(const QString &text, float x, float y, TAlinhamento alignment)
{
    switch (alignment) {
    case TAlinhamento::Esquerda:
        WriteText(text, x, y);
        break;
    case TAlinhamento::Centro:
        WriteCenter(text, y);
        break;
    case TAlinhamento::Direita:
        WriteRight(text, y);
        break;
    default:
        break;
    }
}

void TPrintObject::DesenhaCaixa(const TCaixa &caixa)
{
    if (!caixa.Enabled)
        return;
    if (caixa.Shade != 0)
        DrawShadedBox(caixa.PenWidth, caixa.Shade, caixa.Left, caixa.Top, caixa.Right, caixa.Bottom);
    else
        DrawBox(caixa.PenWidth, caixa.Left, caixa.Top, caixa.Right, caixa.Bottom);
}

void TPrintObject::Desenha(const TDecoracao &decoracao)
{
    // The body font is saved once and restored after each line, so every line starts from the body
    // font.
    SaveFont();
    // A decoration line must never start a page of its own.
    const TRestaura<bool> semPaginacao(m_paginaAutomatica, false);
    DesenhaCaixa(decoracao.Caixa);
    for (const TLinhaDecoracao &linha : decoracao.Linhas) {
        if (!linha.Texto.isEmpty()) {
            // The graphic is drawn at the printable area's origin.
            if (linha.Grafico != nullptr)
                m_dispositivo.Draw(0, 0, *linha.Grafico);
            SetFont(linha.Fonte, linha.Tamanho, linha.Estilo);
            DesenhaLinha(linha.Texto, linha.X, linha.Y, linha.Alinhamento);
        }
        // The font is restored even after an empty line, which set no font.
        RestoreFont();
    }
}

void TPrintObject::DrawPageNumber()
{
    QString texto = m_numeroPagina.Texto;
    // Only the first "%d" is replaced.
    const qsizetype marca = texto.indexOf(QLatin1String("%d"));
    if (marca >= 0)
        texto.replace(marca, 2, QString::number(m_dispositivo.PageNumber()));
    SaveFont();
    SetFont(m_numeroPagina.Fonte, m_numeroPagina.Tamanho, m_numeroPagina.Estilo);
    {
        // Paging stays off only for the drawing; it is back before RestoreFont.
        const TRestaura<bool> semPaginacao(m_paginaAutomatica, false);
        DesenhaLinha(texto, m_numeroPagina.X, m_numeroPagina.Y, m_numeroPagina.Alinhamento);
    }
    RestoreFont();
}
