// SPDX-License-Identifier: GPL-3.0-or-later
// The card report: its layout on the recording printer (600 dpi, quarter-inch
// border, every line 121 pixels), its date line, its failures, and one real
// report printed to PDF.

#include "tst_imprime_apoio.h"

#include "widgets/TCursor.h"
#include "support/TDispositivoGravador.h"
#include "print/TEstadoImpressora.h"
#include "print/TImpressora.h"
#include "print/TRelatorioCartoes.h"
#include "base/EErro.h"

#include <QLocale>
#include <cstdlib>
#include <QProcess>
#include <QRegularExpression>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace apoio;
using TChamada = TDispositivoGravador::TChamada;

namespace {

const QDateTime Momento(QDate(1997, 3, 14), QTime(15, 5, 41));
const QString DataMomento = QStringLiteral("sexta-feira, 14 de março de 1997, às 15:05");

// Canvas pixels on the recording printer: X of the columns, Y of body slot k
// (slot 0 is one line below 0.8 in on the first page).
constexpr int XEsq = 450, XDir = 2250, XTelEsq = 630, XTelDir = 2430;
constexpr int Slot(int k)
{
    return 451 + 121 * k;
}

// Cards "Card 01" ... in listing order; `excluidos` marks some as deleted.
QList<TCartao> CartoesNumerados(int total, const QList<int> &excluidos = {})
{
    QList<TCartao> cartoes;
    for (int i = 0; i < total; ++i)
        cartoes << Cartao(i, QStringLiteral("Card %1").arg(i + 1, 2, 10, QLatin1Char('0')), excluidos.contains(i));
    return cartoes;
}

// Chooses every card with ">>" and prints on `dispositivo` (none: the
// process's printer) at `Momento`.
struct Relatorio : Ambiente
{
    QString total;
    QString excluidos; // empty when the line is hidden

    void Imprime(const QList<TCartao> &cartoes, TDispositivoImpressao *dispositivo)
    {
        Abre(cartoes);
        Saida(dispositivo, [] { return Momento; });
        AoSelecionar([](Escolha &dlg) {
            QTest::mouseClick(dlg.IncluiTodos, Qt::LeftButton);
            QTest::mouseClick(dlg.Ok, Qt::LeftButton);
        });
        AoConfirmar([this](Confirmacao &rel) {
            total = rel.Total->text();
            excluidos = rel.Excluidos->isVisible() ? rel.Excluidos->text() : QString();
            QTest::mouseClick(rel.Ok, Qt::LeftButton);
        });
        Ambiente::Imprime();
    }
};

// Body lines are the 11-point writes; the title is 14, the date line 10.
QList<TChamada> Corpo(const TDispositivoGravador &g)
{
    QList<TChamada> corpo;
    for (const TChamada &c : g.Textos())
        if (c.Tamanho == 11)
            corpo << c;
    return corpo;
}

// "Card 01@450:451 Card 02@2250:451 ..." for the name lines.
QString Nomes(const TDispositivoGravador &g)
{
    QStringList nomes;
    for (const TChamada &c : Corpo(g))
        if (c.Estilo.Tem(TFontStyle::Bold))
            nomes << QStringLiteral("%1@%2:%3").arg(c.Texto).arg(c.X).arg(c.Y);
    return nomes.join(u' ');
}

// A printer that fails at its n-th text.
class TGravadorFalho : public TDispositivoGravador
{
public:
    int falhaNoTexto = 0;
    void TextOut(std::int32_t x, std::int32_t y, const QString &texto) override
    {
        if (--falhaNoTexto == 0)
            throw EErro(QStringLiteral("Falha da impressora"));
        TDispositivoGravador::TextOut(x, y, texto);
    }
};

// A printer whose glyphs are wide: 80 pixels each at 600 dpi, so that a
// 30-character text is 4 in wide.
class TGravadorLargo : public TDispositivoGravador
{
public:
    std::int32_t TextWidth(const QString &texto) override { return std::int32_t(texto.size()) * 80; }
};

struct TPalavraPdf
{
    double x0, y0, x1;
    QString texto;
    int pagina;
};

struct TPdfLido
{
    QList<TPalavraPdf> palavras;
    int paginas = 0;
    double largura = 0; // points
};

TPdfLido LePdf(const QString &pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    pdftotext.waitForFinished(60000);
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    TPdfLido lido;
    static const QRegularExpression re(QStringLiteral(
        R"re(<page width="([\d.]+)"|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            lido.largura = m.captured(1).toDouble();
            ++lido.paginas;
        } else {
            lido.palavras.append({m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble(),
                                  m.captured(5).normalized(QString::NormalizationForm_C), lido.paginas});
        }
    }
    return lido;
}

// Prints `cartoes` through the process's printer into `pdf`, with the
// printer set up by `configura` as the printer setup would leave it.
QString ImprimePdf(const QString &pdf, const QList<TCartao> &cartoes,
                   const std::function<void(QPrinter &)> &configura = {})
{
    struct R : Ambiente
    {
    } r;
    QPrinter &impressora = TImpressora::Instancia().Printer();
    const TEstadoImpressora antes = TEstadoImpressora::Captura(impressora);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    if (configura)
        configura(impressora);
    r.Abre(cartoes);
    r.Saida(nullptr, [] { return Momento; });
    r.AoSelecionar([](Escolha &dlg) {
        QTest::mouseClick(dlg.IncluiTodos, Qt::LeftButton);
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
    });
    r.AoConfirmar([](Confirmacao &rel) { QTest::mouseClick(rel.Ok, Qt::LeftButton); });
    r.Imprime();
    antes.Aplica(impressora);
    return r.d->Erros().join(u'|');
}

} // namespace

class TstRelatorio : public QObject
{
    Q_OBJECT

private slots:
    void par();
    void blocos_data();
    void blocos();
    void blocoDivididoEntrePaginas();
    void relatorioVazio();
    void linhaData_data();
    void linhaData();
    void falhaNoMeioAbortaDocumento();
    void semImpressora();
    void pdfReal();
    void colunasCortadas();
    void textosLongosNoPdf();
    void regraNoRaster();
    void modoDoPdf();
    void opcoesNoPdf_data();
    void opcoesNoPdf();
};

// Every write of a pair: text, position and font, in order.
void TstRelatorio::par()
{
    Relatorio r;
    TDispositivoGravador g;
    r.Imprime(CartoesNumerados(2), &g);
    QCOMPARE(r.d->Erros(), QStringList());

    struct Esperado
    {
        QString texto;
        int x, y;
        QString fonte;
        bool negrito;
    };
    const QString tnr = QStringLiteral("Times New Roman"), wd = QStringLiteral("Wingdings");
    const QList<Esperado> esperado{
        {"Card 01", XEsq, Slot(0), tnr, true},
        {"Card 02", XDir, Slot(0), tnr, true},
        {"Card 01 e1", XEsq, Slot(1), tnr, false},
        {"Card 02 e1", XDir, Slot(1), tnr, false},
        {"Card 01 e2", XEsq, Slot(2), tnr, false},
        {"Card 02 e2", XDir, Slot(2), tnr, false},
        {"Card 01 e3", XEsq, Slot(3), tnr, false},
        {"Card 02 e3", XDir, Slot(3), tnr, false},
        {"Card 01 emp", XEsq, Slot(4), tnr, false},
        {"Card 02 emp", XDir, Slot(4), tnr, false},
        {"(", XEsq, Slot(5), wd, false},
        {"(", XDir, Slot(5), wd, false},
        {"Card 01 tel", XTelEsq, Slot(5), tnr, false},
        {"Card 02 tel", XTelDir, Slot(5), tnr, false},
        {"Card 01 obs", XEsq, Slot(6), tnr, false},
        {"Card 02 obs", XDir, Slot(6), tnr, false},
    };
    const QList<TChamada> corpo = Corpo(g);
    QCOMPARE(corpo.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) {
        const TChamada &c = corpo[i];
        const Esperado &e = esperado[i];
        QVERIFY2(c.Texto == e.texto && c.X == e.x && c.Y == e.y && c.Fonte == e.fonte
                     && c.Estilo.Tem(TFontStyle::Bold) == e.negrito,
                 qPrintable(
                     QStringLiteral("write %1: %2 at %3,%4 in %5").arg(i).arg(c.Texto).arg(c.X).arg(c.Y).arg(c.Fonte)));
    }
    QCOMPARE(g.PaginasEmitidas(), 1);
    QCOMPARE(r.total, QStringLiteral("2"));
    QVERIFY(!QFile::exists(r.Trabalho()));
    QVERIFY(!TCursor::EmAmpulheta());
}

void TstRelatorio::blocos_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<QList<int>>("excluidos");
    QTest::addColumn<QString>("nomes");
    QTest::newRow("um cartão, sozinho à esquerda") << 1 << QList<int>{} << "Card 01@450:451";
    QTest::newRow("três: um par, duas linhas, um sozinho")
        << 3 << QList<int>{} << "Card 01@450:451 Card 02@2250:451 Card 03@450:1540";
    QTest::newRow("excluído entre dois ativos")
        << 5 << QList<int>{1} << "Card 01@450:451 Card 03@2250:451 Card 04@450:1540 Card 05@2250:1540";
    QTest::newRow("pendente espera depois de excluídos") << 4 << QList<int>{1, 2} << "Card 01@450:451 Card 04@2250:451";
    QTest::newRow("todos excluídos") << 2 << QList<int>{0, 1} << "";
}

// Which cards pair up, and where the blocks start.
void TstRelatorio::blocos()
{
    QFETCH(int, total);
    QFETCH(QList<int>, excluidos);
    Relatorio r;
    TDispositivoGravador g;
    r.Imprime(CartoesNumerados(total, excluidos), &g);
    QCOMPARE(r.d->Erros(), QStringList());
    QTEST(Nomes(g), "nomes");
    // The total is what prints; the deleted cards left out are told apart.
    QCOMPARE(r.total, QString::number(total - excluidos.size()));
    QCOMPARE(r.excluidos, excluidos.isEmpty() ? QString()
                          : excluidos.size() == 1
                              ? QStringLiteral("1 cartão excluído fica fora do relatório.")
                              : QStringLiteral("%1 cartões excluídos ficam fora do relatório.").arg(excluidos.size()));
    QCOMPARE(g.PaginasEmitidas(), 1);
}

// Six pairs: the sixth starts two lines above the foot of page 1 and goes on
// at 0.8 in on page 2, every continued line with its right column.
void TstRelatorio::blocoDivididoEntrePaginas()
{
    Relatorio r;
    TDispositivoGravador g;
    r.Imprime(CartoesNumerados(12), &g);
    QCOMPARE(r.d->Erros(), QStringList());
    QCOMPARE(g.PaginasEmitidas(), 2);

    QStringList pagina1Fim, pagina2;
    for (const TChamada &c : Corpo(g)) {
        const QString escrita = QStringLiteral("%1@%2:%3").arg(c.Texto).arg(c.X).arg(c.Y);
        if (c.Pagina == 2)
            pagina2 << escrita;
        else if (c.Texto.startsWith(QLatin1String("Card 11")) || c.Texto.startsWith(QLatin1String("Card 12")))
            pagina1Fim << escrita;
    }
    QCOMPARE(pagina1Fim,
             (QStringList{"Card 11@450:5896", "Card 12@2250:5896", "Card 11 e1@450:6017", "Card 12 e1@2250:6017"}));
    QCOMPARE(pagina2, (QStringList{"Card 11 e2@450:330", "Card 12 e2@2250:330", "Card 11 e3@450:451",
                                   "Card 12 e3@2250:451", "Card 11 emp@450:572", "Card 12 emp@2250:572", "(@450:693",
                                   "(@2250:693", "Card 11 tel@630:693", "Card 12 tel@2430:693", "Card 11 obs@450:814",
                                   "Card 12 obs@2250:814"}));

    // Both pages are decorated, with the same date line.
    QStringList datas;
    for (const TChamada &c : g.Textos())
        if (c.Tamanho == 10)
            datas << QStringLiteral("%1 p%2").arg(c.Texto).arg(c.Pagina);
    QCOMPARE(datas, (QStringList{DataMomento + " p1", DataMomento + " p2"}));
}

// No card chosen: one page with the title, the two rules and the date line.
void TstRelatorio::relatorioVazio()
{
    Relatorio r;
    TDispositivoGravador g;
    r.Imprime({}, &g);
    QCOMPARE(r.d->Erros(), QStringList());
    QCOMPARE(r.total, QStringLiteral("0"));
    QCOMPARE(g.PaginasEmitidas(), 1);
    QVERIFY(g.DoTipo(TDispositivoGravador::TTipo::NewPage).isEmpty());

    const QList<TChamada> textos = g.Textos();
    QCOMPARE(textos.size(), 2);
    const QString titulo = QStringLiteral("Cartões de Visita - CARTOES.TXT");
    QCOMPARE(textos[0].Texto, titulo);
    QCOMPARE(textos[0].Fonte, QStringLiteral("Times New Roman"));
    QCOMPARE(int(textos[0].Tamanho), 14);
    QCOMPARE(textos[0].Y, 0); // 0.1 in lies in the unprintable border
    // Centred on the printable area, whose middle is 2550 pixels from the paper's edge.
    const int largura = int(titulo.size()) * 14 * 600 / 144;
    QCOMPARE(textos[0].X, 2550 - largura / 2 - 150);
    QCOMPARE(textos[1].Texto, DataMomento);
    QCOMPARE(int(textos[1].Tamanho), 10);
    QCOMPARE(textos[1].Y, 6420 - 150);

    // Each rule a solid black band over its box; the brush stays white.
    QStringList regras;
    for (const TChamada &c : g.DoTipo(TDispositivoGravador::TTipo::FillRectangle))
        regras << QStringLiteral("%1,%2-%3,%4 black %5 brush %6")
                      .arg(c.X)
                      .arg(c.Y)
                      .arg(c.X2)
                      .arg(c.Y2)
                      .arg(c.Valor == 0)
                      .arg(c.Fundo.red());
    QCOMPARE(regras, (QStringList{"0,150-4650,156 black 1 brush 255", "0,6210-4650,6216 black 1 brush 255"}));
    QVERIFY(g.DoTipo(TDispositivoGravador::TTipo::Rectangle).isEmpty());
}

void TstRelatorio::linhaData_data()
{
    QTest::addColumn<QDateTime>("momento");
    QTest::addColumn<QString>("linha");
    QTest::newRow("tarde") << Momento << DataMomento;
    QTest::newRow("meia-noite") << QDateTime(QDate(2024, 1, 1), QTime(0, 7))
                                << "segunda-feira, 1 de janeiro de 2024, às 00:07";
    QTest::newRow("meio-dia") << QDateTime(QDate(2023, 12, 31), QTime(12, 0))
                              << "domingo, 31 de dezembro de 2023, às 12:00";
    QTest::newRow("manhã") << QDateTime(QDate(2000, 2, 29), QTime(9, 59))
                           << "terça-feira, 29 de fevereiro de 2000, às 09:59";
}

void TstRelatorio::linhaData()
{
    QFETCH(QDateTime, momento);
    QTEST(TRelatorioCartoes::LinhaData(momento, TRelatorioCartoes::Idioma()), "linha");
}

// A report that fails midway discards its document, puts the cursor back,
// and the work file is erased; the printer is free for the next report.
void TstRelatorio::falhaNoMeioAbortaDocumento()
{
    Relatorio r;
    TGravadorFalho g;
    g.falhaNoTexto = 5;
    r.Imprime(CartoesNumerados(4), &g);
    QCOMPARE(r.d->Erros(), QStringList{QStringLiteral("Falha da impressora")});
    QCOMPARE(g.DoTipo(TDispositivoGravador::TTipo::Abort).size(), 1);
    QVERIFY(g.DoTipo(TDispositivoGravador::TTipo::EndDoc).isEmpty());
    QVERIFY(!g.Printing());
    QVERIFY(!TCursor::EmAmpulheta());
    QVERIFY(!QFile::exists(r.Trabalho()));
    QVERIFY(!r.Sessao().ArquivoAberto());

    r.d->mensagens.clear();
    g.Chamadas.clear();
    r.Ambiente::Imprime();
    QCOMPARE(r.d->Erros(), QStringList());
    QCOMPARE(g.PaginasEmitidas(), 1);
    QCOMPARE(Corpo(g).size(), 32);
}

void TstRelatorio::semImpressora()
{
    Relatorio r;
    TDispositivoGravador g;
    g.SemImpressora = true;
    r.Imprime(CartoesNumerados(2), &g);
    QCOMPARE(r.d->Erros(), QStringList{QStringLiteral("Não existe padrão para a impressora corrente")});
    QVERIFY(!TCursor::EmAmpulheta());
    QVERIFY(!QFile::exists(r.Trabalho()));
}

// A real report through the process's printer, set to a PDF file as the
// printer setup leaves it, read back with pdftotext.
void TstRelatorio::pdfReal()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    Relatorio r;
    const QString pdf = r.pasta.filePath(QStringLiteral("relatorio.pdf"));
    QPrinter &impressora = TImpressora::Instancia().Printer();
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    r.Imprime(CartoesNumerados(40), nullptr);
    impressora.setOutputFileName(QString());
    QCOMPARE(r.d->Erros(), QStringList());
    // A copy to look at, when asked for.
    if (const char *copia = std::getenv("TST_RELATORIO_COPIA"))
        QFile::copy(pdf, QString::fromLocal8Bit(copia));

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(30000));
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());

    struct Palavra
    {
        double x0, y0, x1;
        QString texto;
        int pagina;
    };
    QList<Palavra> palavras;
    double larguraPagina = 0;
    int pagina = 0;
    static const QRegularExpression re(QStringLiteral(
        R"re(<page width="([\d.]+)"|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            larguraPagina = m.captured(1).toDouble();
            ++pagina;
        } else {
            palavras.append(
                {m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5), pagina});
        }
    }
    QCOMPARE(pagina, 4);

    for (int p = 1; p <= pagina; ++p) {
        QList<Palavra> titulo, data;
        for (const Palavra &w : palavras) {
            if (w.pagina != p)
                continue;
            if (w.y0 < 0.5 * 72)
                titulo << w;
            if (w.y0 > 10.6 * 72)
                data << w;
        }
        QVERIFY(!titulo.isEmpty() && !data.isEmpty());
        QCOMPARE(titulo.first().texto, QStringLiteral("Cartões"));
        QCOMPARE(titulo.last().texto, QStringLiteral("CARTOES.TXT"));
        const double centro = (titulo.first().x0 + titulo.last().x1) / 2;
        QVERIFY2(qAbs(centro - larguraPagina / 2) < 3, qPrintable(QString::number(centro)));
        QCOMPARE(data.first().texto, QStringLiteral("sexta-feira,"));
        QVERIFY2(qAbs(data.first().y0 - 10.7 * 72) < 4, qPrintable(QString::number(data.first().y0)));
    }

    // Every card line starts at 1.0 in (odd cards) or 4.0 in (even cards);
    // the telephone line has a telephone there and the number 0.3 in further.
    // pdftotext lists a card's seven lines before its neighbour's.
    const QString telefone(QChar(0x260E));
    int linhas = 0, telefones = 0;
    for (int i = 0; i + 1 < palavras.size(); ++i) {
        const Palavra &w = palavras[i];
        if (w.texto != QLatin1String("Card"))
            continue;
        const int n = palavras[i + 1].texto.toInt();
        const bool aposTelefone = i > 0 && palavras[i - 1].texto == telefone;
        const double coluna = n % 2 ? 72 : 288;
        const double x = coluna + (aposTelefone ? 0.3 * 72 : 0);
        QVERIFY2(qAbs(w.x0 - x) < 2, qPrintable(QStringLiteral("Card %1 at %2").arg(n).arg(w.x0)));
        if (aposTelefone) {
            QVERIFY(qAbs(palavras[i - 1].x0 - coluna) < 2);
            ++telefones;
        }
        ++linhas;
    }
    QCOMPARE(linhas, 40 * 7);
    QCOMPARE(telefones, 40);
}

// Each text ends before its column does (4.0 in on the left, 7.0 in on the
// right, telephone lines included); one too long is cut with an ellipsis.
void TstRelatorio::colunasCortadas()
{
    Relatorio r;
    TGravadorLargo g;
    r.Imprime({Cartao(0, QString(30, u'W')), Cartao(1, QStringLiteral("Zé"))}, &g);
    QCOMPARE(r.d->Erros(), QStringList());
    const int fimEsquerda = 4 * 600 - 150, fimDireita = 7 * 600 - 150;
    int cortados = 0;
    for (const TChamada &c : Corpo(g)) {
        const int fim = c.X < fimEsquerda ? fimEsquerda : fimDireita;
        QVERIFY2(c.X + g.TextWidth(c.Texto) <= fim, qPrintable(QStringLiteral("%1 at %2").arg(c.Texto).arg(c.X)));
        if (c.Texto.endsWith(QChar(0x2026)))
            ++cortados;
    }
    QCOMPARE(cortados, 7); // every line of the long card, none of "Zé"
    const QStringList nomes = Nomes(g).split(u' ');
    QCOMPARE(nomes[0], QString(21, u'W') + QChar(0x2026) + QStringLiteral("@450:451"));
    QCOMPARE(nomes[1], QStringLiteral("Zé@2250:451"));
}

// On a real A4 PDF: no word of the left column passes 4.0 in, none of the
// right one 7.0 in, none the sheet; realistic all-caps names in bold print
// whole.
void TstRelatorio::textosLongosNoPdf()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("longos.pdf"));
    const QString empresa = QStringLiteral("COMERCIAL IMPORTADORA SÃO JOÃO"); // 30 characters
    QCOMPARE(empresa.size(), 30);
    QList<TCartao> cartoes{Cartao(0, QString(30, u'W')), Cartao(1, QString(30, u'W')), Cartao(2, empresa),
                           Cartao(3, empresa)};
    QCOMPARE(ImprimePdf(pdf, cartoes), QString());
    if (const char *copia = std::getenv("TST_RELATORIO_LONGOS"))
        QFile::copy(pdf, QString::fromLocal8Bit(copia));
    const TPdfLido lido = LePdf(pdf);
    QCOMPARE(lido.paginas, 1);
    int inteiros = 0;
    for (const TPalavraPdf &w : lido.palavras) {
        if (w.y0 < 0.8 * 72 || w.y0 > 10.3 * 72)
            continue; // title and date line
        const double fim = w.x0 < 4.0 * 72 - 1 ? 4.0 * 72 : 7.0 * 72;
        QVERIFY2(w.x1 <= fim + 0.5, qPrintable(QStringLiteral("%1 ends at %2").arg(w.texto).arg(w.x1)));
        QVERIFY(w.x1 <= lido.largura);
        if (w.texto == QLatin1String("IMPORTADORA"))
            ++inteiros;
        if (w.texto == QStringLiteral("JOÃO"))
            ++inteiros;
    }
    // Both cards whole in both columns, the bold names included; only the
    // telephone line, 0.3 in further in, loses its end.
    QCOMPARE(inteiros, 2 * 7 + 2 * 6);
}

// The rule under the title, rasterised at 300 dpi: one solid dark band of
// three rows (a hundredth of an inch) at 0.50 in.
void TstRelatorio::regraNoRaster()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftoppm is not installed");
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("regra.pdf"));
    QCOMPARE(ImprimePdf(pdf, {}), QString());
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), QStringLiteral("-png"),
                    QStringLiteral("-singlefile"), pdf, pasta.filePath(QStringLiteral("regra"))});
    QVERIFY(pdftoppm.waitForFinished(60000));
    const QImage imagem(pasta.filePath(QStringLiteral("regra.png")));
    QVERIFY(!imagem.isNull());
    for (const int topo : {150, 3180}) { // 0.50 in and 10.60 in
        for (const int x : {300, 1200, 2300}) {
            QList<int> escuras;
            for (int y = topo - 20; y < topo + 20; ++y)
                if (qGray(imagem.pixel(x, y)) < 96)
                    escuras << y;
            QCOMPARE(escuras.size(), 3);
            QCOMPARE(escuras.last() - escuras.first(), 2); // contiguous
            QVERIFY2(qAbs(escuras.first() - topo) <= 1, qPrintable(QString::number(escuras.first())));
        }
    }
}

// A new report PDF gets the mode a new file gets under the umask; one
// printed over keeps its own.
void TstRelatorio::modoDoPdf()
{
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("modo.pdf"));
    const mode_t mascara = ::umask(027);
    const QString erros = ImprimePdf(pdf, {Cartao(0, QStringLiteral("Ana"))});
    QFile::Permissions novo = QFile::permissions(pdf);
    QFile::setPermissions(pdf, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    const QString erros2 = ImprimePdf(pdf, {Cartao(0, QStringLiteral("Ana"))});
    ::umask(mascara);
    QCOMPARE(erros + erros2, QString());
    QCOMPARE(novo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    QCOMPARE(QFile::permissions(pdf),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadOther);
}

void TstRelatorio::opcoesNoPdf_data()
{
    QTest::addColumn<int>("copias");
    QTest::addColumn<bool>("inversa");
    QTest::addColumn<QString>("intervalo");
    QTest::addColumn<QString>("primeiros"); // the first card name on each page
    // 40 cards: pages of 12, 12, 12 and 4 cards.
    QTest::newRow("como está") << 1 << false << ""
                               << "01 13 25 37";
    QTest::newRow("duas cópias") << 2 << false << ""
                                 << "01 13 25 37 01 13 25 37";
    QTest::newRow("da última para a primeira") << 1 << true << ""
                                               << "37 25 13 01";
    QTest::newRow("páginas 2 a 3") << 1 << false << "2-3"
                                   << "13 25";
    QTest::newRow("tudo junto") << 2 << true << "3-4"
                                << "37 25 37 25";
}

// The copies, page range and order chosen for a PDF file are written.
void TstRelatorio::opcoesNoPdf()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfunite")).isEmpty())
        QSKIP("poppler-utils is not installed");
    QFETCH(int, copias);
    QFETCH(bool, inversa);
    QFETCH(QString, intervalo);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("opcoes.pdf"));
    const QString erros = ImprimePdf(pdf, CartoesNumerados(40), [&](QPrinter &p) {
        p.setCopyCount(copias);
        p.setCollateCopies(true);
        p.setPageOrder(inversa ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        if (!intervalo.isEmpty()) {
            p.setPrintRange(QPrinter::PageRange);
            p.setPageRanges(QPageRanges::fromString(intervalo));
        }
    });
    QCOMPARE(erros, QString());
    const TPdfLido lido = LePdf(pdf);
    QStringList primeiros;
    for (int pagina = 1; pagina <= lido.paginas; ++pagina) {
        for (int i = 0; i + 1 < lido.palavras.size(); ++i) {
            if (lido.palavras[i].pagina == pagina && lido.palavras[i].texto == QLatin1String("Card")) {
                primeiros << lido.palavras[i + 1].texto;
                break;
            }
        }
    }
    QTEST(primeiros.join(u' '), "primeiros");
}

QTEST_MAIN(TstRelatorio)
#include "tst_relatorio.moc"
