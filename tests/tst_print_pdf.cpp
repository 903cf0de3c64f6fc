// SPDX-License-Identifier: GPL-3.0-or-later
// The print engine on the real Qt printer, printing to PDF files that
// poppler's pdftotext reads back.

#include "print/TImpressora.h"
#include "print/TPrintObject.h"
#include "base/EErro.h"
#include "support/Apoio.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

namespace {

// Font family passed to SetFont and to the header and footer lines in these tests.
const QString Times = QStringLiteral("Times New Roman");

// One word read back from the PDF, with its box in points and the page it is on.
struct TPalavra
{
    QString texto;
    double xMin, yMin, xMax, yMax; // points
    // Counted from 1 by Palavras; the placeholder returned by Palavra for a missing word has 0
    // here.
    int pagina;
};

// Runs the program and waits up to 60 s; on a timeout or a nonzero exit it returns "ERRO: " plus
// stderr, so a failing check prints the tool's error instead of empty output.
QString Executa(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("ERRO: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Words with their boxes, as pdftotext -bbox lays them out.
QList<TPalavra> Palavras(const QString &pdf, int *paginas = nullptr)
{
    // The "-" output name makes pdftotext write to stdout, which Executa captures.
    const QString html = Executa(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<TPalavra> palavras;
    int pagina = 0;
    // One pattern matches both page starts and words, so a single pass in document order can tell
    // which page each word is on; a word's text cannot contain "<".
    static const QRegularExpression re(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // A page marker comes before its words, so the first page's words get page 1.
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pagina;
            continue;
        }
        palavras.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), pagina});
    }
    // The page count is 0 when Executa returned an error string, since it has no page markers.
    if (paginas)
        *paginas = pagina;
    return palavras;
}

TPalavra Palavra(const QList<TPalavra> &palavras, const QString &texto)
{
    for (const TPalavra &p : palavras)
        if (p.texto == texto)
            return p;
    // A missing word gets a box at -1000 and page 0, so every position or page check on it fails,
    // and its name shows in the text.
    return {QStringLiteral("<ausente: %1>").arg(texto), -1000, -1000, -1000, -1000, 0};
}

using apoio_comum::Mensagem;

} // namespace

class TstPrintPdf : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void documentoCurto();
    void fontesDoDocumento();
    void erroAbandonaDocumento();
    void semImpressoraPadrao();

private:
    QTemporaryDir m_pasta;
    QString m_pdf;
};

void TstPrintPdf::init()
{
    // The temporary folder lives as long as the test object; init runs before each test, so all
    // tests share the folder and the same file name.
    QVERIFY(m_pasta.isValid());
    m_pdf = m_pasta.filePath(QStringLiteral("documento.pdf"));
    // The printer is the shared instance that every TPrintObject in these tests prints through, so
    // these settings reach each of them.
    QPrinter &printer = TImpressora::Instancia().Printer();
    printer.setOutputFileName(m_pdf);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(0.25, 0.3, 0.25, 0.3), QPageLayout::Inch);
    // Removes any PDF left by an earlier test, so the later exists check proves this test wrote
    // it.
    QFile::remove(m_pdf);
}

void TstPrintPdf::documentoCurto()
{
    const QString titulo = QStringLiteral("Cartões de Visita - AMIGOS.TXT");
    float centro = 0;
    {
        // The inner scope destroys p before the file is checked.
        TPrintObject p;
        p.Start();
        p.SetMargins(0.01F, 0.01F, 0.01F, 0.01F);
        p.SetBodyArea(0.8F, 10.3F);
        p.SetFont(Times, 11, {});
        p.SetHeaderBox(true, 3, 0.25F, 0.5F, 8.0F, 0.51F, 0);
        p.SetHeaderLine(
            1, {.Texto = titulo, .Y = 0.1F, .Alinhamento = TAlinhamento::Centro, .Fonte = Times, .Tamanho = 14});
        p.SetFooterBox(true, 3, 0.25F, 10.6F, 8.0F, 10.61F, 0);
        p.SetFooterLine(1, {.Texto = QStringLiteral("sexta-feira"),
                            .Y = 10.7F,
                            .Alinhamento = TAlinhamento::Centro,
                            .Fonte = Times,
                            .Tamanho = 10});
        // Positions are in inches from the page corner: the checks expect 1.0, 2.0 in at 72, 144
        // pt.
        p.WriteText(QStringLiteral("Alfa"), 1.0F, 2.0F);
        // Per the checks, y -2 keeps the previous line: Beta lands at 288, 144 pt, beside Alfa.
        p.WriteText(QStringLiteral("Beta"), 4.0F, -2);
        // The checks expect this missing symbol font to print a telephone at x 72 pt.
        p.SetFont(QStringLiteral("Wingdings"), 11, {});
        p.WriteText(QStringLiteral("("), 1.0F, 3.0F);
        p.SetFont(Times, 11, {});
        // x 1.3 in gives 93.6 pt; y -2 keeps the 3.0 in line of the symbol, 216 pt.
        p.WriteText(QStringLiteral("5551234"), 1.3F, -2);
        p.NextPage();
        // On the new page, y -1 puts the word at the body's top, 0.8 in, 57.6 pt.
        p.WriteText(QStringLiteral("Gama"), 1.0F, -1);
        // The printable area's middle: the left border plus half its width.
        TDispositivoImpressao &d = p.Dispositivo();
        // Converts device pixels to points; with a 0.25 in offset and an 8 in width this is 4.25
        // in, 306 pt.
        centro = float(2 * d.PrintingOffset().X + d.PageWidth()) / 2.0F / float(d.PixelsPerInchX()) * 72.0F;
        p.Finish();
    }
    QVERIFY(QFile::exists(m_pdf));
    // Setting TST_PRINT_PDF_COPIA keeps a copy of the PDF for inspection after the temporary
    // folder goes.
    if (const char *copia = std::getenv("TST_PRINT_PDF_COPIA"))
        QFile::copy(m_pdf, QString::fromLocal8Bit(copia));

    int paginas = 0;
    const QList<TPalavra> palavras = Palavras(m_pdf, &paginas);
    QCOMPARE(paginas, 2);
    // Checks the word's top-left corner within half a point and its page exactly.
    auto confere = [&](const QString &texto, double x, double y, int pagina) {
        const TPalavra w = Palavra(palavras, texto);
        QVERIFY2(qAbs(w.xMin - x) <= 0.5, qPrintable(QStringLiteral("%1 x %2, not %3").arg(texto).arg(w.xMin).arg(x)));
        QVERIFY2(qAbs(w.yMin - y) <= 0.5, qPrintable(QStringLiteral("%1 y %2, not %3").arg(texto).arg(w.yMin).arg(y)));
        QCOMPARE(w.pagina, pagina);
    };
    confere(QStringLiteral("Alfa"), 72, 144, 1);
    confere(QStringLiteral("Beta"), 288, 144, 1);
    confere(QStringLiteral("5551234"), 93.6, 216, 1);
    confere(QStringLiteral("Gama"), 72, 0.8 * 72, 2);
    // The missing symbol font prints a real telephone in its place.
    QCOMPARE(Palavra(palavras, QStringLiteral("☎")).pagina, 1);
    QVERIFY(qAbs(Palavra(palavras, QStringLiteral("☎")).xMin - 72) <= 0.5);

    // The title is centred on the printable area, on every page; asked at
    // 0.1 in, inside the 0.3 in unprintable border, it prints at the border.
    QVERIFY(qAbs(Palavra(palavras, QStringLiteral("Visita")).yMin - 21.6) <= 0.5);
    // Start beyond any real coordinate so the first title word sets both edges.
    double esquerda = 1e9, direita = -1e9;
    int titulos = 0;
    for (const TPalavra &w : palavras) {
        // Only title words sit above 40 pt on page 1, the title being at 21.6 pt; their span gives
        // the printed title's centre.
        if (w.pagina == 1 && w.yMin < 40) {
            esquerda = qMin(esquerda, w.xMin);
            direita = qMax(direita, w.xMax);
        }
        // One title per page, so two pages must give a count of two.
        titulos += w.texto == QStringLiteral("AMIGOS.TXT");
    }
    QCOMPARE(titulos, 2);
    QVERIFY2(qAbs((esquerda + direita) / 2 - centro) <= 0.5,
             qPrintable(
                 QStringLiteral("title centre %1, printable centre %2").arg((esquerda + direita) / 2).arg(centro)));
    QCOMPARE(Palavra(palavras, QStringLiteral("sexta-feira")).pagina, 1);
}

void TstPrintPdf::fontesDoDocumento()
{
    {
        TPrintObject p;
        p.Start();
        p.SetFont(Times, 11, TFontStyle::Bold);
        p.WriteText(QStringLiteral("Negrito"), 1, 1);
        p.SetFont(QStringLiteral("Wingdings"), 11, {});
        p.WriteText(QStringLiteral("("), 1, 2);
        p.Finish();
    }
    // pdffonts lists the fonts the PDF uses, whose names are checked below.
    const QString fontes = Executa(QStringLiteral("pdffonts"), {m_pdf});
    // Times New Roman prints with its metric twin; the telephone comes from DejaVu.
    QVERIFY2(fontes.contains(QStringLiteral("LiberationSerif-Bold")), qPrintable(fontes));
    QVERIFY2(fontes.contains(QStringLiteral("DejaVuSans")), qPrintable(fontes));
}

void TstPrintPdf::erroAbandonaDocumento()
{
    // A document that ends in an error leaves the old file as it was, and no work file.
    {
        QFile velho(m_pdf);
        QVERIFY(velho.open(QIODevice::WriteOnly));
        velho.write("antigo");
    }
    // Throwing leaves the block, destroying p without Finish.
    try {
        TPrintObject p;
        p.Start();
        p.WriteText(QStringLiteral("metade"), 1, 1);
        p.NextPage();
        throw EErro(QStringLiteral("falha"));
    } catch (const EErro &) {
    }
    QFile velho(m_pdf);
    QVERIFY(velho.open(QIODevice::ReadOnly));
    QCOMPARE(velho.readAll(), QByteArray("antigo"));
    // Hidden files are listed too, so a leftover work file would also show here.
    QCOMPARE(QDir(m_pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("documento.pdf")});

    // With no file before, none is left.
    QFile::remove(m_pdf);
    {
        TPrintObject p;
        p.Start();
        p.WriteText(QStringLiteral("metade"), 1, 1);
    }
    QVERIFY(QDir(m_pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // The shared device must not still be printing, or the next document would start inside this
    // one.
    QVERIFY(!TImpressora::Instancia().Dispositivo().Printing());
}

void TstPrintPdf::semImpressoraPadrao()
{
    // No output file and no spooler that answers: no default printer.
    TImpressora::Instancia().Printer().setOutputFileName(QString());
    TPrintObject p;
    // Start must fail with this message, since main points CUPS at a socket that does not exist.
    QCOMPARE(Mensagem([&] { p.Start(); }), QStringLiteral("Não existe padrão para a impressora corrente"));
    QVERIFY(!p.Dispositivo().Printing());
}

int main(int argc, char **argv)
{
    // Keep the machine's own spooler, if any, out of this test.
    qputenv("CUPS_SERVER", QDir::tempPath().toLocal8Bit() + "/cartoes-sem-cups.sock");
    // Set before QApplication and before any printer is made.
    QApplication app(argc, argv);
    TstPrintPdf teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_print_pdf.moc"
