// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/TDispositivoImpressao.h"
#include "print/TFontesImpressao.h"
#include "print/TSaidaPdf.h"

#include <QPainter>
#include <QPrinter>
#include <memory>
#include <optional>

// The real printer: the document is drawn with a QPainter into a PDF work
// file of its own, which, once complete, takes the place of the PDF file
// chosen in the printer setup (with the copies, pages and order chosen
// there; TSaidaPdf refuses a target it must not replace) or is handed to
// the CUPS spooler (TEnvioSpooler). An aborted document leaves nothing
// behind. Fonts come from TFontesImpressao.
class TDispositivoQt : public TDispositivoImpressao
{
public:
    enum class TModo {
        Documento, // a work file, then the chosen PDF file or the spooler
        Direto,    // straight onto `printer`, as its print preview does
    };
    explicit TDispositivoQt(QPrinter &printer, TModo modo = TModo::Documento);
    ~TDispositivoQt() override;
    TDispositivoQt(const TDispositivoQt &) = delete;
    TDispositivoQt &operator=(const TDispositivoQt &) = delete;

    QPrinter &Printer() { return m_printer; }
    // The open card file, which a PDF output never replaces; empty: none.
    void DefineArquivoCartoes(const QString &caminho) { m_arquivoCartoes = caminho; }

    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() noexcept override;
    bool Printing() const override { return m_painter.isActive(); }
    std::int32_t PageNumber() const override { return m_pagina; }

    std::int32_t PageWidth() const override;
    std::int32_t PageHeight() const override;
    std::int32_t PixelsPerInchX() const override;
    std::int32_t PixelsPerInchY() const override;
    TParPixels PhysicalPageSize() const override;
    TParPixels PrintingOffset() const override;
    TMetricasTexto TextMetrics() override;

    void SetFont(const QString &nome, std::uint16_t tamanho, TFontStyles estilo) override;
    QString FontName() const override { return m_nome; }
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
    // Sheet and printable area, in pixels at the printer's resolution.
    struct TGeometria
    {
        std::int32_t Resolucao = 0;
        std::int32_t LarguraPapel = 0, AlturaPapel = 0;
        std::int32_t Esquerda = 0, Topo = 0; // printable corner from the sheet's corner
        std::int32_t LarguraImpressao = 0, AlturaImpressao = 0;
    };

    static TGeometria LeGeometria(const QPrinter &printer);
    TGeometria Geometria() const { return m_geometria ? *m_geometria : LeGeometria(m_printer); }
    const TFontesImpressao::TFonte &Fonte();
    void VerificaImpressora();
    void IniciaPintor();
    void IniciaArquivoTrabalho();
    void GravaPdf(int paginas);
    void Descarta() noexcept;

    // What the painter draws on while a document is open.
    QPrinter &Alvo() { return m_modo == TModo::Direto ? m_printer : *m_pdf; }

    QPrinter &m_printer;
    TModo m_modo;
    std::unique_ptr<QPrinter> m_pdf;    // draws the document into the work file
    QString m_arquivoTrabalho;          // the spooler's work file, removed by Descarta
    std::unique_ptr<TSaidaPdf> m_saida; // the chosen PDF file's work, abandoned by Descarta
    QString m_arquivoCartoes;
    std::optional<TGeometria> m_geometria; // fixed while a document is open
    QPainter m_painter;
    std::int32_t m_pagina = 0;
    QString m_nome = QStringLiteral("Arial");
    std::uint16_t m_tamanho = 10;
    TFontStyles m_estilo;
    QColor m_fundo = Qt::white;
    std::uint16_t m_caneta = 1;
    TFontesImpressao m_fontes;
    const TFontesImpressao::TFonte *m_atual = nullptr;
    const TFontesImpressao::TFonte *m_fontePintor = nullptr;
};
