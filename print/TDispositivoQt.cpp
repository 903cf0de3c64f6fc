// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TDispositivoQt.h"

#include "print/TEnvioSpooler.h"
#include "print/TErrosImpressora.h"
#include "print/TOpcoesImpressao.h"
#include "print/TRearranjoPdf.h"
#include "base/EErro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <algorithm>

// The device keeps only a reference to `printer`, so that printer must outlive it.
TDispositivoQt::TDispositivoQt(QPrinter &printer, TModo modo) : m_printer(printer), m_modo(modo) {}

TDispositivoQt::~TDispositivoQt()
{
    // Ending any open painter and removing the work file here means a device destroyed
    // mid-document leaves no partial output behind.
    Abort();
}

// ------------------------------------------------------------------ document

void TDispositivoQt::VerificaImpressora()
{
    // A set output file name means the document goes to a PDF file, so no installed printer is
    // needed and the checks stop here.
    if (!m_printer.outputFileName().isEmpty())
        return;
    // No printer chosen (or the chosen one is gone): the system's default.
    if (m_printer.printerName().isEmpty() || QPrinterInfo::printerInfo(m_printer.printerName()).isNull()) {
        // If the system has no default either, the error below is raised before any work file
        // exists.
        const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
        if (padrao.isNull())
            throw EErro(TErrosImpressora::SemPadrao());
        m_printer.setPrinterName(padrao.printerName());
    }
    // Even after falling back to the default, the printer must be valid and native; otherwise it
    // is reported the same way as having no default.
    if (!m_printer.isValid() || m_printer.outputFormat() != QPrinter::NativeFormat)
        throw EErro(TErrosImpressora::SemPadrao());
}

void TDispositivoQt::BeginDoc()
{
    // A second BeginDoc while the painter is active is refused, so at most one document is open at
    // a time.
    if (Printing())
        throw EErro(TErrosImpressora::EmProcesso());
    // Direct mode paints straight onto the caller's printer. It does no printer check and creates
    // no work file, and EndDoc later only discards.
    if (m_modo == TModo::Direto) {
        // The geometry is read before the painter begins and stays fixed until Descarta, so the
        // page queries answer consistently during the document.
        m_geometria = LeGeometria(m_printer);
        if (!m_painter.begin(&m_printer))
            throw EErro(QStringLiteral("Não foi possível iniciar a impressão"));
        IniciaPintor();
        return;
    }
    // The order matters: the destination is checked and the work file created before the PDF
    // printer is pointed at it.
    VerificaImpressora();
    IniciaArquivoTrabalho();

    // The PDF printer is created once and reused, and each BeginDoc copies the current settings
    // onto it again.
    if (!m_pdf)
        m_pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_pdf->setOutputFormat(QPrinter::PdfFormat);
    // Copying resolution, layout and full-page mode gives PDF pixels the same meaning as the
    // printer's, so positions computed from either agree.
    m_pdf->setResolution(m_printer.resolution());
    m_pdf->setPageLayout(m_printer.pageLayout());
    m_pdf->setFullPage(m_printer.fullPage());
    m_pdf->setDocName(m_printer.docName().isEmpty() ? QStringLiteral("Cartões") : m_printer.docName());
    m_pdf->setCreator(QStringLiteral("Cartões"));
    // A chosen PDF file is drawn into TSaidaPdf's work path; a spooled document goes into the
    // temporary file.
    m_pdf->setOutputFileName(m_saida ? m_saida->CaminhoTrabalho() : m_arquivoTrabalho);

    m_geometria = LeGeometria(*m_pdf);
    if (!m_painter.begin(m_pdf.get())) {
        // If the painter cannot begin, Descarta removes the temporary file and abandons
        // TSaidaPdf's work.
        Descarta();
        throw EErro(QStringLiteral("Não foi possível iniciar a impressão"));
    }
    IniciaPintor();
}

// The document is drawn into a work file of our own, which takes the output
// file's place or goes to the spooler only once it is complete: an aborted
// document leaves nothing behind.
void TDispositivoQt::IniciaArquivoTrabalho()
{
    const QString destino = m_printer.outputFileName();
    if (!destino.isEmpty()) {
        // A PDF destination gets no temporary file here; TSaidaPdf is also told the open card
        // file.
        m_saida = std::make_unique<TSaidaPdf>(destino, m_arquivoCartoes);
        return;
    }
    // QTemporaryFile replaces the XXXXXX with unique characters, so concurrent documents get
    // distinct files.
    QTemporaryFile trabalho(QDir::tempPath() + QStringLiteral("/.cartoes-XXXXXX.pdf"));
    // Auto-removal is off so the file survives this local object; Descarta or the spooler deletes
    // it later.
    trabalho.setAutoRemove(false);
    if (!trabalho.open())
        throw EErro(QStringLiteral("Não foi possível criar o arquivo de impressão em %1").arg(QDir::tempPath()));
    m_arquivoTrabalho = trabalho.fileName();
}

void TDispositivoQt::IniciaPintor()
{
    // The count starts at 1 because the first page exists once the painter begins. The cached font
    // pointers are cleared since the painter has no font set yet.
    m_pagina = 1;
    m_fontePintor = nullptr;
    m_atual = nullptr;
    // The stored pen and brush are applied here, so SetPenWidth or SetBrushColor called before
    // BeginDoc still take effect.
    m_painter.setPen(QPen(Qt::black, m_caneta));
    m_painter.setBrush(m_fundo);
}

void TDispositivoQt::NewPage()
{
    ExigeDocumento();
    // The page counter advances only after the target has actually started a new page.
    if (!Alvo().newPage())
        throw EErro(QStringLiteral("Não foi possível iniciar uma nova página"));
    ++m_pagina;
}

void TDispositivoQt::EndDoc()
{
    ExigeDocumento();
    // This is the number of pages drawn, for example 3 after two NewPage calls; GravaPdf uses it
    // to build the page sequence.
    const int paginas = m_pagina;
    // Ending the painter finishes writing the file; if that fails, the unfinished work is
    // discarded.
    if (!m_painter.end()) {
        Descarta();
        throw EErro(QStringLiteral("Não foi possível concluir a impressão"));
    }
    if (m_modo == TModo::Direto) {
        Descarta();
        return;
    }
    try {
        if (m_saida) {
            GravaPdf(paginas);
        } else {
            // The spooler options are read from the printer, and the PDF's document name (by
            // default "Cartões") becomes the job title.
            TOpcoesImpressao opcoes = TOpcoesImpressao::DaImpressora(m_printer);
            opcoes.Titulo = m_pdf->docName();
            // The spooler owns the work file from here on.
            const QString trabalho = std::exchange(m_arquivoTrabalho, QString());
            TEnvioSpooler::Instancia().Envia(opcoes, trabalho);
        }
    } catch (...) {
        Descarta();
        throw;
    }
    Descarta();
}

// Atomic: the output path holds the old file or the whole new one.
void TDispositivoQt::GravaPdf(int paginas)
{
    // This reference stays valid only until m_saida is reset below.
    const QString &trabalho = m_saida->CaminhoTrabalho();
    const TOpcoesImpressao opcoes = TOpcoesImpressao::DaImpressora(m_printer);
    // pdfunite writes the chosen pages over the work file (the same file,
    // mode and owner) once pdfseparate has read it.
    if (!opcoes.DocumentoInteiro())
        TRearranjoPdf::Rearranja(trabalho, opcoes.Sequencia(paginas), trabalho);
    // Once Conclui has run, resetting m_saida leaves Descarta nothing of this output to abandon.
    m_saida->Conclui();
    m_saida.reset();
}

void TDispositivoQt::Abort() noexcept
{
    // The painter is ended only if a document is open; Descarta runs either way.
    if (Printing())
        m_painter.end();
    Descarta();
}

// Forgets the document: the work file goes, the page count resets.
void TDispositivoQt::Descarta() noexcept
{
    // Only the spooler's temporary file is deleted here; resetting m_saida abandons a PDF output's
    // work.
    if (!m_arquivoTrabalho.isEmpty())
        QFile::remove(m_arquivoTrabalho);
    m_arquivoTrabalho.clear();
    m_saida.reset();
    // With no fixed geometry, the page queries read the printer's current setup again.
    m_geometria.reset();
    m_pagina = 0;
    m_fontePintor = nullptr;
    m_atual = nullptr;
}

// ------------------------------------------------------------------- geometry

TDispositivoQt::TGeometria TDispositivoQt::LeGeometria(const QPrinter &printer)
{
    const int resolucao = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    // For example, Letter at 1200 dpi is 10200 × 13200 pixels; with 0.25 in margins the printable
    // area starts at (300, 300) and measures 9600 × 12600.
    const QRect papel = layout.fullRectPixels(resolucao);
    // In full-page mode the printable area is the whole sheet, so both offsets are 0.
    const QRect impressao = printer.fullPage() ? papel : layout.paintRectPixels(resolucao);
    return TGeometria{resolucao,
                      papel.width(),
                      papel.height(),
                      impressao.left() - papel.left(),
                      impressao.top() - papel.top(),
                      impressao.width(),
                      impressao.height()};
}

std::int32_t TDispositivoQt::PageWidth() const
{
    // The width is that of the printable area, not the sheet; PhysicalPageSize gives the sheet.
    return Geometria().LarguraImpressao;
}

std::int32_t TDispositivoQt::PageHeight() const
{
    return Geometria().AlturaImpressao;
}

std::int32_t TDispositivoQt::PixelsPerInchX() const
{
    return Geometria().Resolucao;
}

std::int32_t TDispositivoQt::PixelsPerInchY() const
{
    // A single resolution serves both axes.
    return Geometria().Resolucao;
}

TParPixels TDispositivoQt::PhysicalPageSize() const
{
    const TGeometria g = Geometria();
    return {g.LarguraPapel, g.AlturaPapel};
}

TParPixels TDispositivoQt::PrintingOffset() const
{
    const TGeometria g = Geometria();
    return {g.Esquerda, g.Topo};
}

// ---------------------------------------------------------------------- fonts

void TDispositivoQt::SetFont(const QString &nome, std::uint16_t tamanho, TFontStyles estilo)
{
    // An empty name keeps the current family, while size and style are always replaced.
    if (!nome.isEmpty())
        m_nome = nome;
    m_tamanho = tamanho;
    m_estilo = estilo;
    // Clearing the cache makes the next measurement or drawing resolve the font again.
    m_atual = nullptr;
}

const TFontesImpressao::TFonte &TDispositivoQt::Fonte()
{
    if (!m_atual) {
        // While a Documento-mode document is open, fonts are resolved against the PDF device, and
        // otherwise against the printer.
        const QPaintDevice *dispositivo = m_pdf && Printing() && m_modo == TModo::Documento
                                              ? static_cast<QPaintDevice *>(m_pdf.get())
                                              : &m_printer;
        m_atual = &m_fontes.Resolve(m_nome, m_tamanho, m_estilo, *dispositivo, Geometria().Resolucao);
    }
    return *m_atual;
}

TMetricasTexto TDispositivoQt::TextMetrics()
{
    const QFontMetrics &m = Fonte().Metricas;
    // The line height is ascent plus descent, and a negative leading is reported as 0.
    return {m.ascent() + m.descent(), std::max(0, m.leading())};
}

std::int32_t TDispositivoQt::TextWidth(const QString &texto)
{
    const TFontesImpressao::TFonte &fonte = Fonte();
    // The width is measured on the same visible text that TextOut draws, so a measured string fits
    // what is painted.
    return fonte.Metricas.horizontalAdvance(TFontesImpressao::TextoVisivel(texto, fonte.Simbolos));
}

// -------------------------------------------------------------------- drawing

void TDispositivoQt::TextOut(std::int32_t x, std::int32_t y, const QString &texto)
{
    // Drawing calls with no document open are ignored silently; the same holds for the other
    // drawing methods.
    if (!Printing())
        return;
    const TFontesImpressao::TFonte &fonte = Fonte();
    const QString visivel = TFontesImpressao::TextoVisivel(texto, fonte.Simbolos);
    const QFontMetrics &m = fonte.Metricas;
    // The background box is filled with the brush colour over the text's full height, so the text
    // covers whatever was drawn there before.
    m_painter.fillRect(QRect(x, y, m.horizontalAdvance(visivel), m.ascent() + m.descent()), m_fundo);
    // The painter's font is changed only when the resolved font differs from the one it last drew
    // with.
    if (m_fontePintor != &fonte) {
        m_painter.setFont(fonte.Fonte);
        m_fontePintor = &fonte;
    }
    // Here y is the top of the text; for example, y = 100 with ascent 40 puts the baseline at 140.
    m_painter.drawText(x, y + m.ascent(), visivel);
}

void TDispositivoQt::SetPenWidth(std::uint16_t largura)
{
    // The width is kept so that a document begun later starts with it.
    m_caneta = largura;
    if (Printing())
        m_painter.setPen(QPen(Qt::black, largura));
}

void TDispositivoQt::SetBrushColor(const QColor &cor)
{
    m_fundo = cor;
    if (Printing())
        m_painter.setBrush(cor);
}

void TDispositivoQt::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    if (!Printing())
        return;
    // The corners are normalised, so (10,5),(2,1) draws the same rectangle as (2,1),(10,5).
    m_painter.drawRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))));
}

void TDispositivoQt::FillRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                   const QColor &cor)
{
    if (Printing())
        m_painter.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), cor);
}

void TDispositivoQt::Draw(std::int32_t x, std::int32_t y, const QImage &grafico)
{
    // The image is drawn at its own pixel size with its top-left corner at (x, y).
    if (Printing())
        m_painter.drawImage(QPoint(x, y), grafico);
}
