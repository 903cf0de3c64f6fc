#include "print/TDispositivoQt.h"

#include "storage/EErro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

const QString SemPadrao = QStringLiteral("Não existe padrão para a impressora corrente");
const QString NaoImprimindo = QStringLiteral("Printer is not currently printing");

// The cups options chosen in the printer setup, as the print engine keeps them.
constexpr auto PropriedadeOpcoesCups = QPrintEngine::PrintEnginePropertyKey(0xfe00);

const QString FonteSimbolos = QStringLiteral("Wingdings");
const QString FonteSubstitutaSimbolos = QStringLiteral("DejaVu Sans");

// Metric twins of the usual office fonts, for systems that lack them.
QString Gemea(const QString &nome)
{
    static const QHash<QString, QString> gemeas{
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    return gemeas.value(nome.toLower());
}

// The few symbol-font characters with a Unicode equivalent.
QChar SimboloUnicode(QChar c)
{
    switch (c.unicode()) {
    case '(': return QChar(0x260E);  // telephone
    case ')': return QChar(0x2706);  // telephone location sign
    case '*': return QChar(0x2709);  // envelope
    case 'J': return QChar(0x263A);  // smiling face
    case 'L': return QChar(0x2639);  // frowning face
    case 0xFC: return QChar(0x2713); // check mark
    default: return c;
    }
}

bool FamiliaInstalada(const QString &familia)
{
    static const QStringList familias = QFontDatabase::families();
    return familias.contains(familia, Qt::CaseInsensitive);
}

} // namespace

TDispositivoQt::TDispositivoQt(QPrinter &printer) : m_printer(printer) {}

TDispositivoQt::~TDispositivoQt()
{
    Abort();
}

// ------------------------------------------------------------------ document

void TDispositivoQt::VerificaImpressora()
{
    if (!m_printer.outputFileName().isEmpty())
        return;
    // No printer chosen (or the chosen one is gone): the system's default.
    if (m_printer.printerName().isEmpty() || QPrinterInfo::printerInfo(m_printer.printerName()).isNull()) {
        const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
        if (padrao.isNull())
            throw EErro(SemPadrao);
        m_printer.setPrinterName(padrao.printerName());
    }
    if (!m_printer.isValid() || m_printer.outputFormat() != QPrinter::NativeFormat)
        throw EErro(SemPadrao);
}

void TDispositivoQt::BeginDoc()
{
    if (Printing())
        throw EErro(QStringLiteral("Impressão em processo"));
    VerificaImpressora();

    // The document is drawn into a work file of our own, which takes the
    // output file's place or goes to the spooler only once it is complete:
    // an aborted document leaves nothing behind.
    const QString destino = m_printer.outputFileName();
    const QString pasta = destino.isEmpty() ? QDir::tempPath() : QFileInfo(destino).absolutePath();
    {
        QTemporaryFile trabalho(pasta + QStringLiteral("/.cartoes-XXXXXX.pdf"));
        trabalho.setAutoRemove(false);
        if (!trabalho.open())
            throw EErro(QStringLiteral("Não foi possível criar o arquivo de impressão em %1").arg(pasta));
        m_arquivoTrabalho = trabalho.fileName();
    }

    if (!m_pdf)
        m_pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_pdf->setOutputFormat(QPrinter::PdfFormat);
    m_pdf->setResolution(m_printer.resolution());
    m_pdf->setPageLayout(m_printer.pageLayout());
    m_pdf->setFullPage(m_printer.fullPage());
    m_pdf->setDocName(m_printer.docName().isEmpty() ? QStringLiteral("Cartões") : m_printer.docName());
    m_pdf->setCreator(QStringLiteral("Cartões"));
    m_pdf->setOutputFileName(m_arquivoTrabalho);

    m_geometria = LeGeometria(*m_pdf);
    if (!m_painter.begin(m_pdf.get())) {
        Descarta();
        throw EErro(QStringLiteral("Não foi possível iniciar a impressão"));
    }
    m_pagina = 1;
    m_fontePintor = nullptr;
    m_painter.setPen(QPen(Qt::black, m_caneta));
    m_painter.setBrush(m_fundo);
}

void TDispositivoQt::NewPage()
{
    if (!Printing())
        throw EErro(NaoImprimindo);
    if (!m_pdf->newPage())
        throw EErro(QStringLiteral("Não foi possível iniciar uma nova página"));
    ++m_pagina;
}

void TDispositivoQt::EndDoc()
{
    if (!Printing())
        throw EErro(NaoImprimindo);
    const bool completo = m_painter.end();
    const QString trabalho = m_arquivoTrabalho;
    const QString destino = m_printer.outputFileName();
    if (!completo) {
        Descarta();
        throw EErro(QStringLiteral("Não foi possível concluir a impressão"));
    }
    if (!destino.isEmpty()) {
        // Atomic: the output path holds the old file or the whole new one.
        if (std::rename(QFile::encodeName(trabalho).constData(), QFile::encodeName(destino).constData()) != 0) {
            Descarta();
            throw EErro(QStringLiteral("Não foi possível gravar %1").arg(destino));
        }
        m_arquivoTrabalho.clear();
        Descarta();
        return;
    }
    try {
        Envia(trabalho);
    } catch (...) {
        Descarta();
        throw;
    }
    Descarta();
}

void TDispositivoQt::Abort() noexcept
{
    if (Printing())
        m_painter.end();
    Descarta();
}

// Forgets the document: the work file goes, the page count resets.
void TDispositivoQt::Descarta() noexcept
{
    if (!m_arquivoTrabalho.isEmpty())
        QFile::remove(m_arquivoTrabalho);
    m_arquivoTrabalho.clear();
    m_geometria.reset();
    m_pagina = 0;
    m_fontePintor = nullptr;
}

// Hands the finished document to the spooler with the choices made in the
// printer setup. Arguments go straight to the program, never through a shell.
void TDispositivoQt::Envia(const QString &arquivo)
{
    QStringList argumentos{QStringLiteral("-d"), m_printer.printerName(), QStringLiteral("-t"), m_pdf->docName()};
    const QString papel = m_printer.pageLayout().pageSize().key();
    if (!papel.isEmpty())
        argumentos << QStringLiteral("-o") << QStringLiteral("media=") + papel;
    if (m_printer.pageLayout().orientation() == QPageLayout::Landscape)
        argumentos << QStringLiteral("-o") << QStringLiteral("landscape");
    if (m_printer.copyCount() > 1) {
        argumentos << QStringLiteral("-n") << QString::number(m_printer.copyCount());
        if (m_printer.collateCopies())
            argumentos << QStringLiteral("-o") << QStringLiteral("collate=true");
    }
    if (m_printer.duplex() == QPrinter::DuplexLongSide)
        argumentos << QStringLiteral("-o") << QStringLiteral("sides=two-sided-long-edge");
    else if (m_printer.duplex() == QPrinter::DuplexShortSide)
        argumentos << QStringLiteral("-o") << QStringLiteral("sides=two-sided-short-edge");
    const QStringList opcoes = m_printer.printEngine()->property(PropriedadeOpcoesCups).toStringList();
    for (qsizetype i = 0; i + 1 < opcoes.size(); i += 2)
        argumentos << QStringLiteral("-o") << opcoes.at(i) + QLatin1Char('=') + opcoes.at(i + 1);
    argumentos << QStringLiteral("--") << arquivo;

    QProcess lp;
    lp.start(QStringLiteral("lp"), argumentos);
    if (!lp.waitForStarted(10000))
        throw EErro(QStringLiteral("Não foi possível executar o spooler de impressão (lp)"));
    const bool terminou = lp.waitForFinished(120000);
    if (!terminou || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString erro = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        throw EErro(QStringLiteral("A impressora %1 recusou o documento: %2").arg(m_printer.printerName(), erro));
    }
}

// ------------------------------------------------------------------- geometry

TDispositivoQt::TGeometria TDispositivoQt::LeGeometria(const QPrinter &printer)
{
    const int resolucao = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    const QRect papel = layout.fullRectPixels(resolucao);
    const QRect impressao = printer.fullPage() ? papel : layout.paintRectPixels(resolucao);
    return TGeometria{resolucao,         papel.width(),      papel.height(),     impressao.left() - papel.left(),
                      impressao.top() - papel.top(), impressao.width(), impressao.height()};
}

std::int32_t TDispositivoQt::PageWidth() const
{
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
    if (!nome.isEmpty())
        m_nome = nome;
    m_tamanho = tamanho;
    m_estilo = estilo;
    m_atual = nullptr;
}

const TDispositivoQt::TFonteResolvida &TDispositivoQt::Resolvida()
{
    if (m_atual)
        return *m_atual;
    const int resolucao = Geometria().Resolucao;
    const QString chave = QStringLiteral("%1\x1f%2\x1f%3\x1f%4").arg(m_nome).arg(m_tamanho).arg(m_estilo.Bits()).arg(resolucao);
    auto encontrada = m_fontes.constFind(chave);
    if (encontrada == m_fontes.constEnd()) {
        QFont fonte;
        bool simbolos = false;
        if (m_nome.compare(FonteSimbolos, Qt::CaseInsensitive) == 0 && !FamiliaInstalada(FonteSimbolos)) {
            fonte.setFamily(FonteSubstitutaSimbolos);
            simbolos = true;
        } else if (const QString gemea = Gemea(m_nome); !gemea.isEmpty() && !FamiliaInstalada(m_nome)) {
            fonte.setFamilies({m_nome, gemea});
        } else {
            fonte.setFamily(m_nome);
        }
        // A size of 0 asks for the device's smallest sensible font.
        fonte.setPointSize(std::max<int>(1, m_tamanho));
        fonte.setBold(m_estilo.Tem(TFontStyle::Bold));
        fonte.setItalic(m_estilo.Tem(TFontStyle::Italic));
        fonte.setUnderline(m_estilo.Tem(TFontStyle::Underline));
        fonte.setStrikeOut(m_estilo.Tem(TFontStyle::StrikeOut));
        const QPaintDevice *dispositivo = m_pdf && Printing() ? static_cast<QPaintDevice *>(m_pdf.get()) : &m_printer;
        auto resolvida = std::make_shared<TFonteResolvida>(TFonteResolvida{fonte, QFontMetrics(fonte, dispositivo), simbolos});
        encontrada = m_fontes.insert(chave, std::move(resolvida));
    }
    m_atual = encontrada.value().get();
    return *m_atual;
}

QString TDispositivoQt::TextoVisivel(const QString &texto)
{
    if (!Resolvida().Simbolos)
        return texto;
    QString visivel = texto;
    for (QChar &c : visivel)
        c = SimboloUnicode(c);
    return visivel;
}

TMetricasTexto TDispositivoQt::TextMetrics()
{
    const QFontMetrics &m = Resolvida().Metricas;
    return {m.ascent() + m.descent(), std::max(0, m.leading())};
}

std::int32_t TDispositivoQt::TextWidth(const QString &texto)
{
    return Resolvida().Metricas.horizontalAdvance(TextoVisivel(texto));
}

// -------------------------------------------------------------------- drawing

void TDispositivoQt::TextOut(std::int32_t x, std::int32_t y, const QString &texto)
{
    if (!Printing())
        return;
    const TFonteResolvida &fonte = Resolvida();
    const QString visivel = TextoVisivel(texto);
    const QFontMetrics &m = fonte.Metricas;
    m_painter.fillRect(QRect(x, y, m.horizontalAdvance(visivel), m.ascent() + m.descent()), m_fundo);
    if (m_fontePintor != &fonte) {
        m_painter.setFont(fonte.Fonte);
        m_fontePintor = &fonte;
    }
    m_painter.drawText(x, y + m.ascent(), visivel);
}

void TDispositivoQt::SetPenWidth(std::uint16_t largura)
{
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
    m_painter.drawRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))));
}

void TDispositivoQt::Draw(std::int32_t x, std::int32_t y, const QImage &grafico)
{
    if (Printing())
        m_painter.drawImage(QPoint(x, y), grafico);
}
