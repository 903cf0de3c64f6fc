// SPDX-License-Identifier: GPL-3.0-or-later
// The job options chosen in the printer setup, and their hand-over to the
// spooler: the pages a PDF file gets, the `lp` arguments, and the spooling
// that never blocks the window (a stand-in for `lp` records what it got).

#include "app/Inicio.h"
#include "app/TGuardaSaidaImpressao.h"
#include "print/TEnvioSpooler.h"
#include "print/TEstadoImpressora.h"
#include "print/TFontesImpressao.h"
#include "print/TLimiteProgramas.h"
#include "print/TOpcoesImpressao.h"
#include "print/TRearranjoPdf.h"
#include "base/EErro.h"
#include "support/Apoio.h"
#include "support/TDialogosTeste.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

namespace {

QString Texto(const std::vector<int> &paginas)
{
    QStringList t;
    for (int p : paginas)
        t << QString::number(p);
    return t.join(u',');
}

// A stand-in for `lp`: records its arguments, waits, answers as told.
QString CriaLp(const QTemporaryDir &pasta, const QString &corpo)
{
    const QString caminho = pasta.filePath(QStringLiteral("lp"));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + pasta.filePath(QStringLiteral("argumentos")).toUtf8() + "\"\n"
             + corpo.toUtf8() + "\n"));
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return caminho;
}

// Every box runs an event loop of its own while it waits for the user, as a
// real message box does: a hand-over must survive whatever runs meanwhile.
class TDialogosModais : public TDialogosTeste
{
public:
    void Erro(QWidget *pai, const QString &mensagem) override
    {
        Espera();
        TDialogosTeste::Erro(pai, mensagem);
    }
    void Informacao(QWidget *pai, const QString &mensagem) override
    {
        Espera();
        TDialogosTeste::Informacao(pai, mensagem);
    }

    static TDialogosTeste::Guarda Instala(TDialogosModais *&saida)
    {
        auto novo = std::make_unique<TDialogosModais>();
        saida = novo.get();
        return TDialogosTeste::Guarda(TDialogos::Define(std::move(novo)));
    }

private:
    static void Espera()
    {
        QEventLoop laco;
        QTimer::singleShot(200, &laco, &QEventLoop::quit);
        laco.exec();
    }
};

bool Vivo(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

QString Le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TstPrintOpcoes : public QObject
{
    Q_OBJECT

private slots:
    // The spooler's answers reach the dialog seam, as at start-up.
    void initTestCase() { LigaAvisosDoSpooler(); }
    void cleanup()
    {
        TEnvioSpooler::DefinePrograma(QString());
        TLimiteProgramas::DefineMs(0);
        qputenv("PATH", m_path);
    }
    void sequencia_data();
    void sequencia();
    void argumentosLp();
    void daImpressora();
    void envioNaoBloqueia();
    void falhaDoSpooler_data();
    void falhaDoSpooler();
    void aguardaAoSair();
    void rearranjoQueNaoResponde();
    void sairComEnvioPendente_data();
    void sairComEnvioPendente();
    void fontesSubstitutas();
    void estadoDaImpressora();

private:
    const QByteArray m_path = qgetenv("PATH");
};

void TstPrintOpcoes::sequencia_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("copias");
    QTest::addColumn<bool>("agrupadas");
    QTest::addColumn<QString>("paginas");
    QTest::addColumn<int>("conjunto");
    QTest::addColumn<bool>("inversa");
    QTest::addColumn<QString>("esperado");
    using C = TOpcoesImpressao::TConjunto;
    QTest::newRow("tudo") << 3 << 1 << false << "" << int(C::Todas) << false << "1,2,3";
    QTest::newRow("duas cópias agrupadas") << 3 << 2 << true << "" << int(C::Todas) << false << "1,2,3,1,2,3";
    QTest::newRow("duas cópias soltas") << 3 << 2 << false << "" << int(C::Todas) << false << "1,1,2,2,3,3";
    QTest::newRow("intervalo") << 5 << 1 << false << "2-3,5" << int(C::Todas) << false << "2,3,5";
    QTest::newRow("intervalo além do fim") << 3 << 1 << false << "2-9" << int(C::Todas) << false << "2,3";
    QTest::newRow("ímpares do intervalo") << 6 << 1 << false << "2-6" << int(C::Impares) << false << "2,4,6";
    QTest::newRow("pares") << 5 << 1 << false << "" << int(C::Pares) << false << "2,4";
    QTest::newRow("invertida") << 3 << 1 << false << "" << int(C::Todas) << true << "3,2,1";
    QTest::newRow("tudo junto") << 4 << 2 << true << "1-3" << int(C::Todas) << true << "3,2,1,3,2,1";
}

void TstPrintOpcoes::sequencia()
{
    QFETCH(int, total);
    TOpcoesImpressao o;
    QFETCH(int, copias);
    o.Copias = copias;
    QFETCH(bool, agrupadas);
    o.Agrupadas = agrupadas;
    QFETCH(QString, paginas);
    o.Paginas = QPageRanges::fromString(paginas);
    QFETCH(int, conjunto);
    o.Conjunto = TOpcoesImpressao::TConjunto(conjunto);
    QFETCH(bool, inversa);
    o.OrdemInversa = inversa;
    QTEST(Texto(o.Sequencia(total)), "esperado");
}

// Every option reaches `lp`, and the file comes last after "--".
void TstPrintOpcoes::argumentosLp()
{
    TOpcoesImpressao o;
    o.Impressora = QStringLiteral("Fila");
    o.Titulo = QStringLiteral("Cartões");
    o.Papel = QStringLiteral("A4");
    o.Copias = 2;
    o.Agrupadas = true;
    o.Duplex = QPrinter::DuplexShortSide;
    o.Paginas = QPageRanges::fromString(QStringLiteral("2-3"));
    o.Conjunto = TOpcoesImpressao::TConjunto::Impares;
    o.OrdemInversa = true;
    o.OutrasCups = {QStringLiteral("InputSlot=Tray1")};
    const QStringList a = o.ArgumentosLp(QStringLiteral("-arquivo.pdf"));
    const QString juntos = a.join(u' ');
    for (const char *esperado :
         {"-d Fila", "-t Cartões", "-o media=A4", "-n 2", "-o collate=true", "-o sides=two-sided-short-edge", "-P 2-3",
          "-o page-set=odd", "-o outputorder=reverse", "-o InputSlot=Tray1"})
        QVERIFY2(juntos.contains(QString::fromUtf8(esperado)), esperado);
    QCOMPARE(a.mid(a.size() - 2), (QStringList{"--", "-arquivo.pdf"}));
    QVERIFY(!juntos.contains(QLatin1String("landscape")));
}

// The documented choices come from the printer; the page set and the
// printer's own options from Qt's CUPS options, without doubling those
// passed in their own form.
void TstPrintOpcoes::daImpressora()
{
    QPrinter impressora;
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setCopyCount(3);
    impressora.setCollateCopies(false);
    impressora.setPageOrder(QPrinter::LastPageFirst);
    impressora.setPrintRange(QPrinter::PageRange);
    impressora.setFromTo(2, 4);
    impressora.setPageOrientation(QPageLayout::Landscape);
    TOpcoesImpressao o = TOpcoesImpressao::DaImpressora(impressora);
    QCOMPARE(o.Copias, 3);
    QVERIFY(!o.Agrupadas);
    QVERIFY(o.OrdemInversa);
    QVERIFY(o.Paisagem);
    QCOMPARE(o.Paginas.toString(), QStringLiteral("2-4"));

    o.AplicaOpcoesCups({"page-set", "even", "page-ranges", "1-9", "InputSlot", "Tray1", "copies", "5"});
    QCOMPARE(o.Conjunto, TOpcoesImpressao::TConjunto::Pares);
    QCOMPARE(o.Paginas.toString(), QStringLiteral("2-4"));
    QCOMPARE(o.OutrasCups, QStringList{"InputSlot=Tray1"});
    QCOMPARE(o.Copias, 3);
}

// The window keeps running while the spooler takes the job; its answer
// comes as an information box, and the document's file goes afterwards.
// The spooler answers only once the test lets it, after the hand-over has
// returned.
void TstPrintOpcoes::envioNaoBloqueia()
{
    TDialogosTeste *d = nullptr;
    const auto guarda = TDialogosTeste::Instala(d);
    QTemporaryDir pasta;
    const QString libera = pasta.filePath(QStringLiteral("libera"));
    TEnvioSpooler::DefinePrograma(CriaLp(pasta, QStringLiteral("while [ ! -e '%1' ]; do sleep 0.05; done\n"
                                                               "echo 'request id is Fila-7 (1 file(s))'")
                                                    .arg(libera)));
    const QString documento = pasta.filePath(QStringLiteral("doc.pdf"));
    QFile(documento).open(QIODevice::WriteOnly);
    TOpcoesImpressao o;
    o.Impressora = QStringLiteral("Fila");
    o.Copias = 2;

    TEnvioSpooler::Instancia().Envia(o, documento);
    QCOMPARE(TEnvioSpooler::Instancia().EmAndamento(), 1);
    QVERIFY(d->mensagens.isEmpty());
    QVERIFY(QFile::exists(documento));
    QVERIFY(QFile(libera).open(QIODevice::WriteOnly));

    QTRY_COMPARE_WITH_TIMEOUT(d->Informacoes().size(), 1, 10000);
    QCOMPARE(d->Informacoes().constFirst(),
             QStringLiteral("O relatório foi entregue à impressora Fila (pedido Fila-7)."));
    QCOMPARE(d->Erros(), QStringList());
    QVERIFY(Le(pasta.filePath(QStringLiteral("argumentos"))).contains(QLatin1String("-n\n2\n")));
    QVERIFY(!QFile::exists(documento));
    QCOMPARE(TEnvioSpooler::Instancia().EmAndamento(), 0);
}

void TstPrintOpcoes::falhaDoSpooler_data()
{
    QTest::addColumn<QString>("corpo"); // empty: no `lp` anywhere on the PATH
    QTest::addColumn<int>("limiteMs");
    QTest::addColumn<QString>("erro");
    QTest::newRow("recusa") << "echo 'lp: The printer or class does not exist.' >&2; exit 1" << 0
                            << "A impressora Fila recusou o relatório: lp: The printer or class does not exist.";
    QTest::newRow("falha muda") << "exit 3" << 0 << "A impressora Fila recusou o relatório: lp terminou com o código 3";
    QTest::newRow("não responde")
        << "exec sleep 30" << 300
        << "O programa lp não respondeu em 300 ms; o relatório não foi entregue à impressora Fila";
    QTest::newRow("sem lp") << "" << 0 << "Não foi possível executar o spooler de impressão (lp)";
}

// A missing, failing or hung `lp` ends in the error box, shown over an
// event loop as the real one is, and the program goes on: a second
// hand-over after the first still works.
void TstPrintOpcoes::falhaDoSpooler()
{
    QFETCH(QString, corpo);
    QFETCH(int, limiteMs);
    TDialogosModais *d = nullptr;
    const auto guarda = TDialogosModais::Instala(d);
    QTemporaryDir pasta;
    if (corpo.isEmpty())
        qputenv("PATH", QFile::encodeName(pasta.path()));
    else
        TEnvioSpooler::DefinePrograma(CriaLp(pasta, corpo));
    TLimiteProgramas::DefineMs(limiteMs);
    TOpcoesImpressao o;
    o.Impressora = QStringLiteral("Fila");
    for (int vez = 1; vez <= 2; ++vez) {
        const QString documento = pasta.filePath(QStringLiteral("doc%1.pdf").arg(vez));
        QFile(documento).open(QIODevice::WriteOnly);
        TEnvioSpooler::Instancia().Envia(o, documento);
        QTRY_COMPARE_WITH_TIMEOUT(d->Erros().size(), vez, 10000);
        QTRY_COMPARE(TEnvioSpooler::Instancia().EmAndamento(), 0);
        QTEST(d->Erros().constLast(), "erro");
        QVERIFY(!QFile::exists(documento));
    }
    // Late signals of the ended processes find nothing to act on.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(d->Erros().size(), 2);
    QCOMPARE(d->Informacoes(), QStringList());
}

// Quitting waits for a hand-over still running; its result is still told.
void TstPrintOpcoes::aguardaAoSair()
{
    TDialogosTeste *d = nullptr;
    const auto guarda = TDialogosTeste::Instala(d);
    QTemporaryDir pasta;
    TEnvioSpooler::DefinePrograma(CriaLp(pasta, QStringLiteral("sleep 1\necho 'request id is Fila-8 (1 file(s))'")));
    const QString documento = pasta.filePath(QStringLiteral("doc.pdf"));
    QFile(documento).open(QIODevice::WriteOnly);
    TOpcoesImpressao o;
    o.Impressora = QStringLiteral("Fila");
    TEnvioSpooler::Instancia().Envia(o, documento);
    TEnvioSpooler::Instancia().AguardaTodos();
    QCOMPARE(TEnvioSpooler::Instancia().EmAndamento(), 0);
    QCOMPARE(d->Informacoes().size(), 1);
    QVERIFY(!QFile::exists(documento));
}

// A hung pdfseparate is ended at the same time limit as `lp`, with the
// same words, and leaves no output.
void TstPrintOpcoes::rearranjoQueNaoResponde()
{
    QTemporaryDir pasta;
    const QString programa = pasta.filePath(QStringLiteral("pdfseparate"));
    QFile f(programa);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexec sleep 30\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(pasta.path()) + ':' + m_path);
    TLimiteProgramas::DefineMs(300);
    const QString destino = pasta.filePath(QStringLiteral("saida.pdf"));
    QString erro;
    try {
        TRearranjoPdf::Rearranja(pasta.filePath(QStringLiteral("origem.pdf")), {2, 1}, destino);
    } catch (const EErro &e) {
        erro = e.mensagem();
    }
    QCOMPARE(erro, QStringLiteral("Não foi possível montar as cópias e páginas escolhidas: "
                                  "O programa pdfseparate não respondeu em 300 ms"));
    QVERIFY(!QFile::exists(destino));
}

void TstPrintOpcoes::sairComEnvioPendente_data()
{
    QTest::addColumn<bool>("aguarda");
    QTest::newRow("cancela") << false;
    QTest::newRow("aguarda") << true;
}

// Closing the window while `lp` hangs asks whether to wait or to cancel.
// Cancelling ends the spooler's run at once and tells nothing more; waiting
// lasts until the time limit and then says that the report was not printed.
void TstPrintOpcoes::sairComEnvioPendente()
{
    QFETCH(bool, aguarda);
    apoio_comum::JanelaComArquivo a;
    GuardaSaidaComImpressao(a.janela);
    a.janela.show();
    QTemporaryDir pasta;
    const QString pid = pasta.filePath(QStringLiteral("pid"));
    TEnvioSpooler::DefinePrograma(CriaLp(pasta, QStringLiteral("echo $$ > '%1'\nexec sleep 30").arg(pid)));
    TLimiteProgramas::DefineMs(1500);
    const QString documento = pasta.filePath(QStringLiteral("doc.pdf"));
    QFile(documento).open(QIODevice::WriteOnly);
    TOpcoesImpressao o;
    o.Impressora = QStringLiteral("Fila");
    TEnvioSpooler::Instancia().Envia(o, documento);
    QTRY_VERIFY(!Le(pid).trimmed().isEmpty());
    const qint64 processo = Le(pid).trimmed().toLongLong();
    QVERIFY(Vivo(processo));

    a.d->respostasConfirmacao.enqueue(aguarda);
    QVERIFY(a.janela.close());
    QCOMPARE(a.d->Confirmacoes(), QStringList{TGuardaSaidaImpressao::Pergunta(1)});
    QCOMPARE(TEnvioSpooler::Instancia().EmAndamento(), 0);
    QVERIFY(!Vivo(processo));
    QVERIFY(!QFile::exists(documento));
    // Only the time limit ends a wait; a cancel is the end of it.
    if (aguarda)
        QCOMPARE(a.d->Erros(),
                 QStringList{"O programa lp não respondeu em 1 s; o relatório não foi entregue à impressora Fila"});
    else
        QCOMPARE(a.d->Erros(), QStringList());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(a.d->Erros().size(), aguarda ? 1 : 0);

    // With nothing pending the window closes without a question.
    a.janela.show();
    QVERIFY(a.janela.close());
    QCOMPARE(a.d->Confirmacoes().size(), 1);
}

// Missing office fonts print with their metric twins; a missing symbol font
// with symbols from another, its "(" as a telephone.
void TstPrintOpcoes::fontesSubstitutas()
{
    bool simbolos = true;
    const QFont times = TFontesImpressao::FonteQt(QStringLiteral("Times New Roman"), 11, TFontStyle::Bold, simbolos);
    QVERIFY(!simbolos);
    QVERIFY(times.families().contains(QStringLiteral("Liberation Serif"))
            || QFontInfo(times).family() == QLatin1String("Times New Roman"));
    QVERIFY(times.bold());
    QCOMPARE(times.pointSize(), 11);
    const QFont wingdings = TFontesImpressao::FonteQt(QStringLiteral("Wingdings"), 11, {}, simbolos);
    if (QFontDatabase::families().contains(QStringLiteral("Wingdings"), Qt::CaseInsensitive))
        QSKIP("this system has Wingdings");
    QVERIFY(simbolos);
    QCOMPARE(wingdings.family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(TFontesImpressao::TextoVisivel(QStringLiteral("(x"), true), QString(QChar(0x260E)) + u'x');
    QCOMPARE(TFontesImpressao::TextoVisivel(QStringLiteral("(x"), false), QStringLiteral("(x"));
}

// The setup's choices survive being captured and put back on a printer
// that another choice has changed.
void TstPrintOpcoes::estadoDaImpressora()
{
    QPrinter impressora;
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(QStringLiteral("/tmp/escolhido.pdf"));
    impressora.setPageSize(QPageSize(QPageSize::Legal));
    impressora.setPageOrientation(QPageLayout::Landscape);
    impressora.setCopyCount(3);
    impressora.setPageOrder(QPrinter::LastPageFirst);
    impressora.setPrintRange(QPrinter::PageRange);
    impressora.setPageRanges(QPageRanges::fromString(QStringLiteral("2-5")));
    const TEstadoImpressora estado = TEstadoImpressora::Captura(impressora);
    impressora.setOutputFileName(QString());
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(QPageLayout::Portrait);
    impressora.setCopyCount(1);
    impressora.setPageOrder(QPrinter::FirstPageFirst);
    impressora.setPrintRange(QPrinter::AllPages);
    estado.Aplica(impressora);
    QCOMPARE(impressora.outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(impressora.outputFileName(), QStringLiteral("/tmp/escolhido.pdf"));
    QCOMPARE(impressora.pageLayout().pageSize().id(), QPageSize::Legal);
    QCOMPARE(impressora.pageLayout().orientation(), QPageLayout::Landscape);
    QCOMPARE(impressora.copyCount(), 3);
    QCOMPARE(impressora.pageOrder(), QPrinter::LastPageFirst);
    QCOMPARE(impressora.printRange(), QPrinter::PageRange);
    QCOMPARE(impressora.pageRanges().toString(), QStringLiteral("2-5"));
}

QTEST_MAIN(TstPrintOpcoes)
#include "tst_print_opcoes.moc"
