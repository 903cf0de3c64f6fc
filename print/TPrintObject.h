#pragma once

#include "print/TDispositivoImpressao.h"
#include "print/TFontStyles.h"

#include <QString>
#include <array>
#include <cstdint>

class QImage;

// One header line (indices 1..99).
struct THeaderLine
{
    QString Text;                 // at most 240 characters; empty = not drawn
    float Y = 0;
    std::int32_t Alignment = 0;   // 0 at X, 1 centred, 2 right; other: nothing written
    QString FontName;             // at most 80 characters
    std::int32_t FontSize = 0;
    TFontStyles FontStyle;
    bool HasGraphic = false;
    const QImage *Graphic = nullptr;  // not owned
    float X = 0;
};

// One footer line (indices 1..10).
struct TFooterLine
{
    QString Text;
    float Y = 0;
    std::int32_t Alignment = 0;
    QString FontName;
    std::int32_t FontSize = 0;
    TFontStyles FontStyle;
    float X = 0;
};

struct TPageNumberLine
{
    float Y = 0;
    QString FormatText;           // "%d" is replaced by the page number; empty = nothing visible
    std::uint16_t Alignment = 0;  // 0 left margin, 1 centred, 2 right
    QString FontName;             // empty keeps the current name
    std::uint16_t FontSize = 0;
    TFontStyles FontStyle;
};

struct TBoxSpec
{
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Enabled = false;
    std::uint16_t Shade = 0;      // 0 white; 1..255 grey level (low 8 bits)
    std::uint16_t PenWidth = 0;   // pixels
};

// Lays text and boxes out on the pages of one printed document. Positions
// are inches from the paper's top-left corner; a Y of -1 means the next
// line (may start a page), -2 the same line. Every page is decorated with
// the header, footer and page-number line when it ends.
//
// A box a hundredth of an inch or so thick is a rule: it prints as one
// solid band over the box, not as an outline.
//
// A document left unfinished (an error midway) is aborted by the
// destructor, so nothing half-printed reaches the printer.
class TPrintObject
{
public:
    static constexpr int MaxHeaderLines = 99;
    static constexpr int MaxFooterLines = 10;
    static constexpr int CapacidadeTexto = 240;
    static constexpr int CapacidadeNomeFonte = 80;
    static constexpr int CapacidadeFonteGuardada = 30;

    // Prints on the process's printer (TImpressora).
    TPrintObject();
    explicit TPrintObject(TDispositivoImpressao &dispositivo);
    ~TPrintObject();
    TPrintObject(const TPrintObject &) = delete;
    TPrintObject &operator=(const TPrintObject &) = delete;

    // Caller operations.
    void Start();
    void SetMargins(float top, float bottom, float left, float right);
    void SetBodyArea(float top, float bottom);
    void SetFont(const QString &name, std::uint16_t size, TFontStyles style);
    void SetIndent(float value);
    void SetHeaderLine(std::int32_t index, const QString &text, float y, std::uint16_t alignment,
                       const QString &fontName, std::uint16_t fontSize, TFontStyles fontStyle,
                       bool hasGraphic, const QImage *graphic, float x);
    void SetFooterLine(std::int32_t index, const QString &text, float y, std::uint16_t alignment,
                       const QString &fontName, std::uint16_t fontSize, TFontStyles fontStyle,
                       float x);
    void SetPageNumberLine(float y, const QString &formatText, std::uint16_t alignment,
                           const QString &fontName, std::uint16_t fontSize, TFontStyles fontStyle);
    void SetHeaderBox(bool enabled, std::uint16_t penWidth, float left, float top, float right,
                      float bottom, std::uint16_t shade);
    void SetFooterBox(bool enabled, std::uint16_t penWidth, float left, float top, float right,
                      float bottom, std::uint16_t shade);
    void GoToTop();
    void WriteText(const QString &text, float x, float y);
    // As WriteText, but the text ends before `right` (inches from the
    // paper's left edge): one too wide is cut and ends in an ellipsis.
    void WriteTextClipped(const QString &text, float x, float y, float right);
    void WriteCenter(const QString &text, float y);
    void WriteRight(const QString &text, float y);
    void NextLine();
    void SkipLines(std::uint16_t count);
    void NextPage();
    void DrawBox(std::uint16_t penWidth, float left, float top, float right, float bottom);
    void DrawShadedBox(std::uint16_t penWidth, std::uint16_t shade, float left, float top,
                       float right, float bottom);
    void Finish();
    // Discards an open document; nothing of it is printed. Never throws.
    void Abort() noexcept;

    // Inner operations, open for inspection.
    void ReadDeviceMetrics();
    std::int32_t InchesToPixelsX(float inches) const;
    std::int32_t InchesToPixelsY(float inches) const;
    float PixelsToInchesX(std::int32_t pixels) const;
    float PixelsToInchesY(std::int32_t pixels) const;
    std::int32_t LineHeightPixels();
    float LineHeight();
    void DrawRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                       std::uint16_t penWidth, std::uint16_t shade);
    void DrawHeader();
    void DrawFooter();
    void DrawPageNumber();
    void SaveFont();
    void RestoreFont();

    TDispositivoImpressao &Dispositivo() { return m_dispositivo; }

    // State.
    std::int32_t HeaderCount = 0;
    std::int32_t FooterCount = 0;
    std::int32_t TopMargin = 0;
    std::int32_t BottomMargin = 0;
    std::int32_t LeftMargin = 0;
    std::int32_t RightMargin = 0;
    std::int32_t PixelsPerInchY = 0;
    std::int32_t PixelsPerInchX = 0;
    std::int32_t PaperWidth = 0;
    std::int32_t PaperHeight = 0;
    float PaperHeightInches = 0;
    float PaperWidthInches = 0;
    std::int32_t LeftOffset = 0;
    std::int32_t RightOffset = 0;
    std::int32_t TopOffset = 0;
    std::int32_t BottomOffset = 0;
    float BodyTop = 0;
    float BodyBottom = 0;
    float CurrentY = 0;
    bool AutoPaging = false;
    float Indent = 0;
    QString SavedFontName;
    std::int32_t SavedFontSize = 0;
    TFontStyles SavedFontStyle;
    TMetricasTexto TextMetrics;
    std::array<THeaderLine, MaxHeaderLines + 1> Header{};  // [0] unused
    std::array<TFooterLine, MaxFooterLines + 1> Footer{};  // [0] unused
    TPageNumberLine PageNumberLine;
    TBoxSpec HeaderBox;
    TBoxSpec FooterBox;

private:
    void DesenhaLinha(const QString &text, float x, float y, std::int32_t alignment);
    void DesenhaCaixa(const TBoxSpec &caixa);
    void EscreveSemRecuo(const QString &text, std::int32_t x, float y);
    QString Encurtado(const QString &text, std::int32_t largura);

    TDispositivoImpressao &m_dispositivo;
    bool m_documentoAberto = false;  // this engine began a document not yet finished
};
