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

constexpr float ProximaLinha = -1.0F;
constexpr float MesmaLinha = -2.0F;

// Restores a value when the scope ends, also on an error.
template<class T>
class TRestaura
{
public:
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
    return static_cast<std::int32_t>(std::nearbyint(produto));
}

QColor Cinza(std::uint16_t nivel)
{
    const int v = nivel & 0xFF;
    return QColor(v, v, v);
}

} // namespace

TPrintObject::TPrintObject() : TPrintObject(TImpressora::Instancia().Dispositivo()) {}

TPrintObject::TPrintObject(TDispositivoImpressao &dispositivo) : m_dispositivo(dispositivo) {}

TPrintObject::~TPrintObject()
{
    Abort();
}

void TPrintObject::Abort() noexcept
{
    if (m_documentoAberto) {
        m_documentoAberto = false;
        m_dispositivo.Abort();
    }
}

// ---------------------------------------------------------------- conversions

std::int32_t TPrintObject::InchesToPixelsX(float inches) const
{
    return ParaPixels(inches, PixelsPerInchX);
}

std::int32_t TPrintObject::InchesToPixelsY(float inches) const
{
    return ParaPixels(inches, PixelsPerInchY);
}

float TPrintObject::PixelsToInchesX(std::int32_t pixels) const
{
    return static_cast<float>(pixels) / static_cast<float>(PixelsPerInchX);
}

float TPrintObject::PixelsToInchesY(std::int32_t pixels) const
{
    return static_cast<float>(pixels) / static_cast<float>(PixelsPerInchY);
}

std::int32_t TPrintObject::LineHeightPixels()
{
    TextMetrics = m_dispositivo.TextMetrics();
    return TextMetrics.Height + TextMetrics.ExternalLeading;
}

float TPrintObject::LineHeight()
{
    return PixelsToInchesY(static_cast<std::uint16_t>(LineHeightPixels()));
}

// ------------------------------------------------------------- device metrics

void TPrintObject::ReadDeviceMetrics()
{
    TextMetrics = m_dispositivo.TextMetrics();
    PixelsPerInchY = m_dispositivo.PixelsPerInchY();
    PixelsPerInchX = m_dispositivo.PixelsPerInchX();
    const TParPixels deslocamento = m_dispositivo.PrintingOffset();
    const TParPixels papel = m_dispositivo.PhysicalPageSize();
    LeftOffset = deslocamento.X;
    TopOffset = deslocamento.Y;
    PaperWidth = papel.X;
    PaperHeight = papel.Y;
    PaperWidthInches = static_cast<float>(PaperWidth) / static_cast<float>(PixelsPerInchX);
    PaperHeightInches = static_cast<float>(PaperHeight) / static_cast<float>(PixelsPerInchY);
    RightOffset = PaperWidth - LeftOffset - m_dispositivo.PageWidth();
    BottomOffset = PaperHeight - TopOffset - m_dispositivo.PageHeight();
    TopMargin = std::max(TopMargin, TopOffset);
    BottomMargin = std::max(BottomMargin, BottomOffset);
    LeftMargin = std::max(LeftMargin, LeftOffset);
    RightMargin = std::max(RightMargin, RightOffset);
}

// ------------------------------------------------------------ document set-up

void TPrintObject::Start()
{
    m_dispositivo.BeginDoc();
    m_documentoAberto = true;
    AutoPaging = true;
    ReadDeviceMetrics();
    PageNumberLine.FormatText.clear();
    SetMargins(PixelsToInchesY(TopOffset), PixelsToInchesY(BottomOffset), PixelsToInchesX(LeftOffset),
               PixelsToInchesX(RightOffset));
    for (int i = 1; i <= std::min(HeaderCount, MaxHeaderLines); ++i)
        Header[i].Text.clear();
    HeaderBox.Enabled = false;
    HeaderBox.Shade = 0;
    for (int i = 1; i <= std::min(FooterCount, MaxFooterLines); ++i)
        Footer[i].Text.clear();
    FooterBox.Enabled = false;
    FooterBox.Shade = 0;
    Indent = 0;
    CurrentY = 0;
}

void TPrintObject::SetMargins(float top, float bottom, float left, float right)
{
    const bool horizontaisCaem = left + right >= PaperWidthInches;
    const bool verticaisCaem = top + bottom >= PaperHeightInches;
    auto margem = [](bool cai, float valor, std::int32_t convertido, std::int32_t deslocamento) {
        if (cai || valor <= 0)
            return deslocamento;
        return std::max(convertido, deslocamento);
    };
    TopMargin = margem(verticaisCaem, top, InchesToPixelsY(top), TopOffset);
    BottomMargin = margem(verticaisCaem, bottom, InchesToPixelsY(bottom), BottomOffset);
    LeftMargin = margem(horizontaisCaem, left, InchesToPixelsX(left), LeftOffset);
    RightMargin = margem(horizontaisCaem, right, InchesToPixelsX(right), RightOffset);
}

void TPrintObject::SetBodyArea(float top, float bottom)
{
    BodyTop = top;
    BodyBottom = bottom;
    CurrentY = top - LineHeight();
}

void TPrintObject::SetFont(const QString &name, std::uint16_t size, TFontStyles style)
{
    m_dispositivo.SetFont(name, size, style);
    ReadDeviceMetrics();
}

void TPrintObject::SetIndent(float value)
{
    Indent = value;
}

void TPrintObject::SetHeaderLine(std::int32_t index, const QString &text, float y, std::uint16_t alignment,
                                 const QString &fontName, std::uint16_t fontSize, TFontStyles fontStyle,
                                 bool hasGraphic, const QImage *graphic, float x)
{
    if (index < 1 || index > MaxHeaderLines)
        throw EErro(QStringLiteral("Linha de cabeçalho %1 fora do intervalo de 1 a %2").arg(index).arg(MaxHeaderLines));
    THeaderLine &linha = Header[index];
    linha.Text = text.left(CapacidadeTexto);
    linha.Y = y;
    linha.Alignment = alignment;
    linha.FontName = fontName.left(CapacidadeNomeFonte);
    linha.FontSize = fontSize;
    linha.FontStyle = fontStyle;
    linha.HasGraphic = hasGraphic;
    linha.Graphic = graphic;
    linha.X = x;
    HeaderCount = std::max(HeaderCount, index);
}

void TPrintObject::SetFooterLine(std::int32_t index, const QString &text, float y, std::uint16_t alignment,
                                 const QString &fontName, std::uint16_t fontSize, TFontStyles fontStyle, float x)
{
    if (index < 1 || index > MaxFooterLines)
        throw EErro(QStringLiteral("Linha de rodapé %1 fora do intervalo de 1 a %2").arg(index).arg(MaxFooterLines));
    TFooterLine &linha = Footer[index];
    linha.Text = text.left(CapacidadeTexto);
    linha.Y = y;
    linha.Alignment = alignment;
    linha.FontName = fontName.left(CapacidadeNomeFonte);
    linha.FontSize = fontSize;
    linha.FontStyle = fontStyle;
    linha.X = x;
    FooterCount = std::max(FooterCount, index);
}

void TPrintObject::SetPageNumberLine(float y, const QString &formatText, std::uint16_t alignment,
                                     const QString &fontName, std::uint16_t fontSize, TFontStyles fontStyle)
{
    PageNumberLine.Y = y;
    PageNumberLine.FormatText = formatText.left(CapacidadeTexto);
    PageNumberLine.Alignment = alignment;
    PageNumberLine.FontName = fontName.left(CapacidadeNomeFonte);
    PageNumberLine.FontSize = fontSize;
    PageNumberLine.FontStyle = fontStyle;
}

void TPrintObject::SetHeaderBox(bool enabled, std::uint16_t penWidth, float left, float top, float right,
                                float bottom, std::uint16_t shade)
{
    HeaderBox = TBoxSpec{left, top, right, bottom, enabled, shade, penWidth};
}

void TPrintObject::SetFooterBox(bool enabled, std::uint16_t penWidth, float left, float top, float right,
                                float bottom, std::uint16_t shade)
{
    FooterBox = TBoxSpec{left, top, right, bottom, enabled, shade, penWidth};
}

// -------------------------------------------------------------------- writing

void TPrintObject::GoToTop()
{
    CurrentY = BodyTop;
}

void TPrintObject::WriteText(const QString &text, float x, float y)
{
    std::int32_t px = x >= 0 ? InchesToPixelsX(x) : LeftMargin;
    px = std::max(px, LeftOffset);
    if (Indent > 0)
        px += InchesToPixelsX(Indent);

    std::int32_t py = 0;
    if (y >= 0) {
        py = InchesToPixelsY(y);
        if (py < TopOffset)
            py = TopOffset;
        if (py > PaperHeight)
            py = PaperHeight - BottomOffset;
        CurrentY = y;
    } else if (y == ProximaLinha) {
        if (AutoPaging && CurrentY + LineHeight() > BodyBottom)
            NextPage();
        const float topo = CurrentY + LineHeight();
        py = InchesToPixelsY(topo);
        CurrentY = topo;
    } else {
        // Same line; other negative codes are taken the same way, so they never page.
        py = InchesToPixelsY(CurrentY);
    }

    if (!text.isEmpty())
        m_dispositivo.TextOut(px - LeftOffset, py - TopOffset, text);
}

void TPrintObject::WriteTextClipped(const QString &text, float x, float y, float right)
{
    std::int32_t px = x >= 0 ? InchesToPixelsX(x) : LeftMargin;
    px = std::max(px, LeftOffset);
    if (Indent > 0)
        px += InchesToPixelsX(Indent);
    const std::int32_t largura = InchesToPixelsX(right) - px;
    WriteText(Encurtado(text, largura), x, y);
}

QString TPrintObject::Encurtado(const QString &text, std::int32_t largura)
{
    if (text.isEmpty() || m_dispositivo.TextWidth(text) <= largura)
        return text;
    // The longest start of the text that fits with the ellipsis, which
    // shows that something was left out.
    const QString reticencias(QChar(0x2026));
    qsizetype cabe = 0, naoCabe = text.size();
    while (naoCabe - cabe > 1) {
        const qsizetype meio = (cabe + naoCabe) / 2;
        if (m_dispositivo.TextWidth(text.left(meio) + reticencias) <= largura)
            cabe = meio;
        else
            naoCabe = meio;
    }
    if (cabe == 0 && m_dispositivo.TextWidth(reticencias) > largura)
        return QString();
    return text.left(cabe) + reticencias;
}

void TPrintObject::EscreveSemRecuo(const QString &text, std::int32_t x, float y)
{
    const TRestaura<float> semRecuo(Indent, 0.0F);
    // Too wide for the printable area: start at the left margin.
    WriteText(text, x < 0 ? -1.0F : PixelsToInchesX(x), y);
}

void TPrintObject::WriteCenter(const QString &text, float y)
{
    const std::int32_t w = m_dispositivo.TextWidth(text);
    const std::int32_t x = (PaperWidth - RightOffset + LeftOffset) / 2 - w / 2;
    EscreveSemRecuo(text, x, y);
}

void TPrintObject::WriteRight(const QString &text, float y)
{
    const std::int32_t w = m_dispositivo.TextWidth(text);
    const std::int32_t x = PaperWidth - LeftOffset - RightOffset - w;
    EscreveSemRecuo(text, x, y);
}

void TPrintObject::NextLine()
{
    CurrentY += LineHeight();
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
    DrawHeader();
    DrawFooter();
    DrawPageNumber();
    CurrentY = BodyTop - LineHeight();
    m_dispositivo.NewPage();
}

void TPrintObject::Finish()
{
    m_dispositivo.ExigeDocumento();
    DrawHeader();
    DrawFooter();
    DrawPageNumber();
    m_dispositivo.EndDoc();
    m_documentoAberto = false;
}

// ---------------------------------------------------------------------- boxes

void TPrintObject::DrawBox(std::uint16_t penWidth, float left, float top, float right, float bottom)
{
    DrawShadedBox(penWidth, 255, left, top, right, bottom);
}

void TPrintObject::DrawShadedBox(std::uint16_t penWidth, std::uint16_t shade, float left, float top, float right,
                                 float bottom)
{
    DrawRectangle(InchesToPixelsX(left) - LeftOffset, InchesToPixelsY(top) - TopOffset,
                  InchesToPixelsX(right) - LeftOffset, InchesToPixelsY(bottom) - TopOffset, penWidth, shade);
}

void TPrintObject::DrawRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                 std::uint16_t penWidth, std::uint16_t shade)
{
    // Corners off the printable area are brought back onto it.
    const std::int32_t largura = std::max(0, PaperWidth - LeftOffset - RightOffset);
    const std::int32_t altura = std::max(0, PaperHeight - TopOffset - BottomOffset);
    m_dispositivo.SetPenWidth(penWidth);
    m_dispositivo.SetBrushColor(Cinza(shade));
    x1 = std::clamp(x1, 0, largura);
    y1 = std::clamp(y1, 0, altura);
    x2 = std::clamp(x2, 0, largura);
    y2 = std::clamp(y2, 0, altura);
    const bool regra = std::abs(y2 - y1) <= InchesToPixelsY(EspessuraMaximaRegra)
                       || std::abs(x2 - x1) <= InchesToPixelsX(EspessuraMaximaRegra);
    if (!regra) {
        m_dispositivo.Rectangle(x1, y1, x2, y2);
        return;
    }
    // At least one pixel thick, so that it shows at any resolution.
    const std::int32_t esquerda = std::min(x1, x2), topo = std::min(y1, y2);
    const std::int32_t direita = std::max(std::max(x1, x2), esquerda + 1);
    const std::int32_t base = std::max(std::max(y1, y2), topo + 1);
    m_dispositivo.FillRectangle(esquerda, topo, direita, base, Qt::black);
}

// ---------------------------------------------------------------- decorations

void TPrintObject::SaveFont()
{
    SavedFontName = m_dispositivo.FontName().left(CapacidadeFonteGuardada);
    SavedFontSize = m_dispositivo.FontSize();
    SavedFontStyle = m_dispositivo.FontStyle();
}

void TPrintObject::RestoreFont()
{
    SetFont(SavedFontName, static_cast<std::uint16_t>(SavedFontSize), SavedFontStyle);
}

void TPrintObject::DesenhaLinha(const QString &text, float x, float y, std::int32_t alignment)
{
    switch (alignment) {
    case 0:
        WriteText(text, x, y);
        break;
    case 1:
        WriteCenter(text, y);
        break;
    case 2:
        WriteRight(text, y);
        break;
    default:
        break;
    }
}

void TPrintObject::DesenhaCaixa(const TBoxSpec &caixa)
{
    if (!caixa.Enabled)
        return;
    if (caixa.Shade != 0)
        DrawShadedBox(caixa.PenWidth, caixa.Shade, caixa.Left, caixa.Top, caixa.Right, caixa.Bottom);
    else
        DrawBox(caixa.PenWidth, caixa.Left, caixa.Top, caixa.Right, caixa.Bottom);
}

void TPrintObject::DrawHeader()
{
    SaveFont();
    // A header line must never start a page of its own.
    const TRestaura<bool> semPaginacao(AutoPaging, false);
    DesenhaCaixa(HeaderBox);
    for (int i = 1; i <= std::min(HeaderCount, MaxHeaderLines); ++i) {
        const THeaderLine &linha = Header[i];
        if (!linha.Text.isEmpty()) {
            if (linha.HasGraphic && linha.Graphic != nullptr)
                m_dispositivo.Draw(0, 0, *linha.Graphic);
            SetFont(linha.FontName, static_cast<std::uint16_t>(linha.FontSize), linha.FontStyle);
            DesenhaLinha(linha.Text, linha.X, linha.Y, linha.Alignment);
        }
        RestoreFont();
    }
}

void TPrintObject::DrawFooter()
{
    SaveFont();
    const TRestaura<bool> semPaginacao(AutoPaging, false);
    DesenhaCaixa(FooterBox);
    for (int i = 1; i <= std::min(FooterCount, MaxFooterLines); ++i) {
        const TFooterLine &linha = Footer[i];
        if (!linha.Text.isEmpty()) {
            SetFont(linha.FontName, static_cast<std::uint16_t>(linha.FontSize), linha.FontStyle);
            DesenhaLinha(linha.Text, linha.X, linha.Y, linha.Alignment);
        }
        RestoreFont();
    }
}

void TPrintObject::DrawPageNumber()
{
    QString texto = PageNumberLine.FormatText;
    const qsizetype marca = texto.indexOf(QLatin1String("%d"));
    if (marca >= 0)
        texto.replace(marca, 2, QString::number(m_dispositivo.PageNumber()));
    SaveFont();
    SetFont(PageNumberLine.FontName, PageNumberLine.FontSize, PageNumberLine.FontStyle);
    {
        const TRestaura<bool> semPaginacao(AutoPaging, false);
        DesenhaLinha(texto, -1.0F, PageNumberLine.Y, PageNumberLine.Alignment);
    }
    RestoreFont();
}
