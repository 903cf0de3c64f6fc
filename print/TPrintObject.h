// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/TAlinhamento.h"
#include "print/TDispositivoImpressao.h"
#include "print/TFontStyles.h"
#include "print/TLinhaDecoracao.h"

#include <QString>
#include <cstdint>
#include <vector>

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

    // Margins in device pixels from the paper's edges.
    struct TMargens
    {
        std::int32_t Topo = 0, Base = 0, Esquerda = 0, Direita = 0;
    };

    // Prints on the process's printer (TImpressora).
    TPrintObject();
    explicit TPrintObject(TDispositivoImpressao &dispositivo);
    ~TPrintObject();
    TPrintObject(const TPrintObject &) = delete;
    TPrintObject &operator=(const TPrintObject &) = delete;

    void Start();
    void SetMargins(float top, float bottom, float left, float right);
    void SetBodyArea(float top, float bottom);
    void SetFont(const QString &name, std::uint16_t size, TFontStyles style);
    void SetIndent(float value);
    // Line `index` of the header (1..MaxHeaderLines) or of the footer
    // (1..MaxFooterLines); another index raises EErro. Texts and font names
    // longer than their capacity are cut.
    void SetHeaderLine(std::int32_t index, const TLinhaDecoracao &linha);
    void SetFooterLine(std::int32_t index, const TLinhaDecoracao &linha);
    // "%d" in `formatText` becomes the page number; an empty text shows
    // nothing. Esquerda puts it at the left margin.
    void SetPageNumberLine(float y, const QString &formatText, TAlinhamento alignment, const QString &fontName,
                           std::uint16_t fontSize, TFontStyles fontStyle);
    void SetHeaderBox(bool enabled, std::uint16_t penWidth, float left, float top, float right, float bottom,
                      std::uint16_t shade);
    void SetFooterBox(bool enabled, std::uint16_t penWidth, float left, float top, float right, float bottom,
                      std::uint16_t shade);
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
    void DrawShadedBox(std::uint16_t penWidth, std::uint16_t shade, float left, float top, float right, float bottom);
    void Finish();
    // Discards an open document; nothing of it is printed. Never throws.
    void Abort() noexcept;

    // Inches and device pixels at the device's resolution; to pixels the
    // product is rounded half to even.
    std::int32_t InchesToPixelsX(float inches) const;
    std::int32_t InchesToPixelsY(float inches) const;
    float PixelsToInchesX(std::int32_t pixels) const;
    float PixelsToInchesY(std::int32_t pixels) const;
    // The margins as Start and SetMargins left them.
    TMargens Margens() const { return m_margens; }

    TDispositivoImpressao &Dispositivo() { return m_dispositivo; }

private:
    struct TCaixa
    {
        float Left = 0, Top = 0, Right = 0, Bottom = 0;
        bool Enabled = false;
        std::uint16_t Shade = 0;    // 0 white; 1..255 grey level (low 8 bits)
        std::uint16_t PenWidth = 0; // pixels
    };
    // The header or the footer: its lines up to the highest index ever
    // set (index 1 first), and its box.
    struct TDecoracao
    {
        std::vector<TLinhaDecoracao> Linhas;
        TCaixa Caixa;
    };

    void ReadDeviceMetrics();
    std::int32_t LineHeightPixels();
    float LineHeight();
    void DrawRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint16_t penWidth,
                       std::uint16_t shade);
    // Line `index` of a decoration of at most `maximo` lines; `nome` names
    // the decoration in the error.
    void DefineLinha(TDecoracao &decoracao, std::int32_t index, std::int32_t maximo, const TLinhaDecoracao &linha,
                     const QString &nome);
    // The box and lines of a decoration, with no paging, the body font kept.
    void Desenha(const TDecoracao &decoracao);
    void DrawPageNumber();
    void SaveFont();
    void RestoreFont();
    void DesenhaLinha(const QString &text, float x, float y, TAlinhamento alignment);
    void DesenhaCaixa(const TCaixa &caixa);
    void EscreveSemRecuo(const QString &text, std::int32_t x, float y);
    QString Encurtado(const QString &text, std::int32_t largura);

    TDispositivoImpressao &m_dispositivo;
    bool m_documentoAberto = false; // this engine began a document not yet finished

    // The device's geometry, in its pixels.
    std::int32_t m_pixelsPorPolegadaX = 0;
    std::int32_t m_pixelsPorPolegadaY = 0;
    std::int32_t m_larguraPapel = 0;
    std::int32_t m_alturaPapel = 0;
    float m_larguraPapelPolegadas = 0;
    float m_alturaPapelPolegadas = 0;
    TMargens m_bordas; // the unprintable border on each side
    TMargens m_margens;

    // The layout, in inches.
    float m_topoCorpo = 0;
    float m_baseCorpo = 0;
    float m_yAtual = 0;
    bool m_paginaAutomatica = false;
    float m_recuo = 0;

    QString m_fonteGuardada;
    std::uint16_t m_tamanhoGuardado = 0;
    TFontStyles m_estiloGuardado;
    TDecoracao m_cabecalho;
    TDecoracao m_rodape;
    TLinhaDecoracao m_numeroPagina; // its text is the format
};
