// SPDX-License-Identifier: GPL-3.0-or-later
// Prints through a real print spooler: the test runs its own cupsd (its own
// configuration, spool and socket) with a cups-pdf queue as the default
// printer, prints a two-page document through the engine with no output
// file set, and reads the PDF that the queue wrote. Needs root, cups and
// printer-driver-cups-pdf (scripts/instala-dependencias.sh installs them).

#include "tst_imprime_apoio.h"

#include "app/Inicio.h"
#include "widgets/TDialogosQt.h"
#include "print/TEnvioSpooler.h"
#include "print/TEstadoImpressora.h"
#include "print/TImpressora.h"
#include "print/TPrintObject.h"
#include "base/EErro.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <unistd.h>

namespace {

// Points at the temporary folder that main owns; every path the test writes (configuration, spool,
// socket, logs, output) hangs off it, and it stays null until main sets it, so Base cannot be used
// before then.
QTemporaryDir *g_base = nullptr;

// With no argument this gives the folder itself; otherwise it joins the relative path on, e.g.
// Base("log/error_log") gives "<temp folder>/log/error_log".
QString Base(const QString &caminho = QString())
{
    return caminho.isEmpty() ? g_base->path() : g_base->filePath(caminho);
}

QString Programa(const QString &nome)
{
    // Looks in /usr/sbin, /usr/bin and /sbin in that order and returns the first full path that
    // exists, so tools such as cupsd and lpadmin are found even when sbin is not on the PATH.
    for (const QString &pasta : {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin")})
        if (QFileInfo::exists(pasta + QLatin1Char('/') + nome))
            return pasta + QLatin1Char('/') + nome;
    // Falls back to the bare name, leaving the PATH search to QProcess.
    return nome;
}

bool Grava(const QString &arquivo, const QString &texto)
{
    QFile f(arquivo);
    // Truncates any earlier content; a short write counts as failure just as a failed open does.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(texto.toUtf8()) == texto.toUtf8().size();
}

QString Le(const QString &arquivo)
{
    QFile f(arquivo);
    // An unreadable or absent file gives an empty string, so a diagnostic can still be built
    // before any log exists.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Runs a program to its end; empty on success, else what went wrong.
QString Executa(const QString &programa, const QStringList &argumentos, QString *saida = nullptr)
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // LC_ALL=C keeps the output in English, which the "scheduler is running" check and the
    // "Pages:" match depend on.
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(ambiente);
    p.start(Programa(programa), argumentos);
    // A program that cannot start or runs past 60 s ends here, with Qt's reason.
    if (!p.waitForFinished(60000))
        return programa + QStringLiteral(" did not run: ") + p.errorString();
    // Standard output is taken before the exit status is judged, so a caller gets it even when the
    // run fails.
    if (saida)
        *saida = QString::fromUtf8(p.readAllStandardOutput());
    // A crash or any nonzero exit code is a failure; the message carries the program's standard
    // error.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return programa + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return QString();
}

// The page count pdfinfo reads, or -1 when it cannot read the file.
int PaginasDoPdf(const QString &pdf)
{
    QString info;
    if (!Executa(QStringLiteral("pdfinfo"), {pdf}, &info).isEmpty())
        return -1;
    // For a line such as "Pages:          2" this captures 2; with no such line the result is -1,
    // the same as an unreadable file.
    const auto paginas = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return paginas.hasMatch() ? paginas.captured(1).toInt() : -1;
}

} // namespace

// QtTest runs initTestCase first, then the test slots in declaration order, then cleanupTestCase;
// the spooler started in initTestCase serves every test, and the queue it creates is the default
// printer that they all use.
class TstPrintCups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void imprimeNaFilaPadrao();
    void relatorioNaFilaPadrao();
    void configuracaoMantemEscolha_data();
    void configuracaoMantemEscolha();
    void cleanupTestCase();

private:
    QString Diagnostico() const;
    QString EsperaPdf() const;

    // The spooler started in initTestCase, kept running until cleanupTestCase ends it.
    QProcess m_cupsd;
    // Name of the cups-pdf queue; also tells cleanupTestCase whether there is a queue to remove.
    QString m_fila;
    // Path of the queue's cups-pdf settings under /etc/cups, which lies outside the temporary
    // folder and so must be removed by hand.
    QString m_confPdf;
};

QString TstPrintCups::Diagnostico() const
{
    // Appended to failure messages; const_cast is needed because reading stderr consumes it, and
    // only the last 4000 characters of error_log are kept.
    return QStringLiteral("\n--- cupsd stderr ---\n")
           + QString::fromLocal8Bit(const_cast<QProcess &>(m_cupsd).readAllStandardError())
           + QStringLiteral("\n--- error_log (tail) ---\n") + Le(Base(QStringLiteral("log/error_log"))).right(4000);
}

void TstPrintCups::initTestCase()
{
    // Root is needed to write under /etc/cups and to run a cupsd whose SystemGroup is root.
    QVERIFY2(geteuid() == 0, "this test runs its own cupsd and must run as root");
    QVERIFY2(QFileInfo::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")),
             "the cups-pdf backend is missing: install printer-driver-cups-pdf");
    const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
    QVERIFY2(QFileInfo::exists(ppd), "the cups-pdf PPD is missing");

    // Filters run as the spooler's unprivileged user: it must reach the spool.
    QFile::setPermissions(Base(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // Every folder the two configurations and the cups-pdf settings name must exist before cupsd
    // or the backend use it.
    for (const char *pasta : {"etc/ppd", "spool/tmp", "cache", "state", "log", "out", "pdfspool", "anon"})
        QVERIFY(QDir().mkpath(Base(QString::fromLatin1(pasta))));

    // Every root, spool, cache, state and log location points into the temporary folder, so the
    // machine's own spooler files are left alone.
    QVERIFY(Grava(Base(QStringLiteral("etc/cups-files.conf")),
                  QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                                 "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                 "PageLog %1/log/page_log\nPrintcap %1/state/printcap\nSystemGroup root\n")
                      .arg(Base())));
    // The scheduler listens only on a socket inside the temporary folder (the one CUPS_SERVER
    // names in main), with no browsing or web interface, and with a policy that asks for no
    // authentication, so lpadmin and lp need no password.
    QVERIFY(
        Grava(Base(QStringLiteral("etc/cupsd.conf")),
              QStringLiteral(
                  "Listen %1/cups.sock\nBrowsing No\nBrowseLocalProtocols none\nWebInterface No\n"
                  "LogLevel debug\nDefaultAuthType None\nDefaultPolicy aberta\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy aberta>\n  <Limit All>\n    AuthType None\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                  .arg(Base())));
    // The queue's own cups-pdf settings: output into this test's folder.
    m_fila = QStringLiteral("CartoesTeste%1").arg(getpid());
    // The process id in the queue name keeps separate runs apart: pid 4321 gives CartoesTeste4321
    // and /etc/cups/cups-pdf-CartoesTeste4321.conf.
    m_confPdf = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(m_fila);
    // Out is the folder that EsperaPdf searches for the finished PDF.
    QVERIFY2(Grava(m_confPdf, QStringLiteral("Out %1/out\nSpool %1/pdfspool\nAnonDirName %1/anon\nLog %1/log\n"
                                             "Grp root\nLogType 7\n")
                                  .arg(Base())),
             qPrintable(QStringLiteral("cannot write %1").arg(m_confPdf)));

    // -f keeps cupsd in the foreground so that this QProcess owns it and cleanupTestCase can stop
    // it; -c and -s name the two files written above.
    m_cupsd.start(Programa(QStringLiteral("cupsd")),
                  {QStringLiteral("-f"), QStringLiteral("-c"), Base(QStringLiteral("etc/cupsd.conf")),
                   QStringLiteral("-s"), Base(QStringLiteral("etc/cups-files.conf"))});
    QVERIFY2(m_cupsd.waitForStarted(10000),
             qPrintable(QStringLiteral("cupsd could not start: ") + m_cupsd.errorString()));
    QElapsedTimer relogio;
    relogio.start();
    QString erro = QStringLiteral("not tried");
    // Polls every 200 ms for up to 30 s and gives up early if cupsd exits; if the socket never
    // appears, erro keeps "not tried" and the check below fails.
    while (relogio.elapsed() < 30000 && m_cupsd.state() == QProcess::Running) {
        QString estado;
        if (QFileInfo::exists(Base(QStringLiteral("cups.sock")))) {
            erro = Executa(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &estado);
            if (erro.isEmpty() && estado.contains(QLatin1String("scheduler is running")))
                break;
            // A failed or unexpected answer leaves erro non-empty, so a timeout reports the last
            // lpstat output.
            erro = QStringLiteral("lpstat -r: ") + estado + erro;
        }
        QThread::msleep(200);
    }
    QVERIFY2(m_cupsd.state() == QProcess::Running && erro.isEmpty(),
             qPrintable(QStringLiteral("cupsd did not come up: ") + erro + Diagnostico()));

    // Creates the queue enabled (-E), with the cups-pdf device URI and the cups-pdf PPD.
    erro = Executa(QStringLiteral("lpadmin"), {QStringLiteral("-p"), m_fila, QStringLiteral("-E"), QStringLiteral("-v"),
                                               QStringLiteral("cups-pdf:/") + m_fila, QStringLiteral("-P"), ppd});
    QVERIFY2(erro.isEmpty(), qPrintable(erro + Diagnostico()));
    // Makes the queue the spooler's default, which is what the engine prints to when no file is
    // set.
    erro = Executa(QStringLiteral("lpadmin"), {QStringLiteral("-d"), m_fila});
    QVERIFY2(erro.isEmpty(), qPrintable(erro + Diagnostico()));
    // Confirms that Qt, through CUPS_SERVER, sees this spooler and its default.
    QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), m_fila);
}

void TstPrintCups::imprimeNaFilaPadrao()
{
    TDialogosTeste *d = nullptr;
    // The dialog seam now records messages instead of showing them; the guard puts the previous
    // one back when the test returns.
    const auto guarda = TDialogosTeste::Instala(d);
    QPrinter &printer = TImpressora::Instancia().Printer();
    // Precondition: with an output file set, the engine would write a PDF instead of handing the
    // job to the spooler.
    QVERIFY(printer.outputFileName().isEmpty());
    {
        // The inner scope ends the print object's lifetime before the printer and the spooler are
        // checked.
        TPrintObject p;
        p.Start();
        p.SetBodyArea(0.8F, 10.3F);
        p.SetFont(QStringLiteral("Times New Roman"), 11, {});
        p.SetHeaderLine(1, {.Texto = QStringLiteral("Teste do spooler"),
                            .Y = 0.3F,
                            .Alinhamento = TAlinhamento::Centro,
                            .Fonte = QStringLiteral("Times New Roman"),
                            .Tamanho = 14});
        p.WriteText(QStringLiteral("primeira"), 1, -1);
        // NextPage between the two writes makes the two pages that PaginasDoPdf must count.
        p.NextPage();
        p.WriteText(QStringLiteral("segunda"), 1, -1);
        p.Finish();
    }
    QCOMPARE(printer.printerName(), m_fila);
    // The hand-over runs on while the window does; its answer comes later.
    QTRY_COMPARE_WITH_TIMEOUT(TEnvioSpooler::Instancia().EmAndamento(), 0, 120000);
    // Success means no error and exactly one information message, which names the default queue.
    QCOMPARE(d->Erros(), QStringList());
    QCOMPARE(d->Informacoes().size(), 1);
    QVERIFY2(d->Informacoes().constFirst().startsWith(QStringLiteral("O relatório foi entregue à impressora ")
                                                      + m_fila),
             qPrintable(d->Informacoes().constFirst()));

    const QString pdf = EsperaPdf();
    // EsperaPdf returns an absolute path on success and otherwise a reason, which this check then
    // shows.
    QVERIFY2(pdf.startsWith(u'/'), qPrintable(pdf));
    QCOMPARE(PaginasDoPdf(pdf), 2);
}

// The card report, chosen and confirmed in the real dialogs, goes to the
// default queue when the printer setup named no file.
void TstPrintCups::relatorioNaFilaPadrao()
{
    // Emptying the output folder keeps EsperaPdf from picking up the PDF written by the earlier
    // test.
    QDir(Base(QStringLiteral("out"))).removeRecursively();
    QVERIFY(QDir().mkpath(Base(QStringLiteral("out"))));
    QVERIFY(TImpressora::Instancia().Printer().outputFileName().isEmpty());

    apoio::Ambiente a;
    a.Abre({apoio::Cartao(0, QStringLiteral("Ana Souza"), false), apoio::Cartao(1, QStringLiteral("Rui Lima"), false),
            apoio::Cartao(2, QStringLiteral("Eva Prado"), false)});
    // The selection dialog includes every card, then confirms.
    a.AoSelecionar([](apoio::Escolha &dlg) {
        QTest::mouseClick(dlg.IncluiTodos, Qt::LeftButton);
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
    });
    a.AoConfirmar([](apoio::Confirmacao &rel) { QTest::mouseClick(rel.Ok, Qt::LeftButton); });
    a.Imprime();
    QTRY_COMPARE_WITH_TIMEOUT(TEnvioSpooler::Instancia().EmAndamento(), 0, 120000);
    QCOMPARE(a.d->Erros(), QStringList());
    // Counts only the messages that mention the report, which must be exactly one.
    QCOMPARE(a.d->Informacoes().filter(QStringLiteral("relatório")).size(), 1);

    const QString pdf = EsperaPdf();
    QVERIFY2(pdf.startsWith(u'/'), qPrintable(pdf));
    // The queue redistils the job, so its text no longer maps back to
    // characters; the page count tells that the one-page report arrived.
    QCOMPARE(PaginasDoPdf(pdf), 1);
    // An optional environment variable keeps a copy of the queue's PDF for inspection.
    if (const char *copia = std::getenv("TST_PRINT_CUPS_COPIA"))
        QFile::copy(pdf, QString::fromLocal8Bit(copia));
}

void TstPrintCups::configuracaoMantemEscolha_data()
{
    QTest::addColumn<bool>("paraArquivo");
    QTest::addColumn<bool>("confirma");
    // Three cases: file with OK, file with Cancel, and queue with OK.
    QTest::newRow("PDF, OK") << true << true;
    QTest::newRow("PDF, Cancelar") << true << false;
    QTest::newRow("fila, OK") << false << true;
}

// The printer setup opens on the choice in force (printer or PDF file,
// path, paper, copies, order), keeps it on OK and on Cancel; and a copy
// count typed in it reaches the printer.
void TstPrintCups::configuracaoMantemEscolha()
{
    QFETCH(bool, paraArquivo);
    QFETCH(bool, confirma);
    QPrinter &impressora = TImpressora::Instancia().Printer();
    // The shared printer's setup is captured here and put back before any check, so a failing
    // check cannot leave it altered for later tests.
    const TEstadoImpressora original = TEstadoImpressora::Captura(impressora);
    const QString pdf = Base(QStringLiteral("escolhido.pdf"));
    if (paraArquivo) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pdf);
    } else {
        impressora.setOutputFormat(QPrinter::NativeFormat);
        impressora.setPrinterName(m_fila);
    }
    // Known starting values that the dialog must show: Legal paper, one copy and last page first.
    impressora.setPageSize(QPageSize(QPageSize::Legal));
    impressora.setCopyCount(1);
    impressora.setPageOrder(QPrinter::LastPageFirst);

    QString mostrado, arquivoMostrado;
    int copiasMostradas = 0;
    bool inversaMostrada = false;
    // A zero-delay timer fires once the modal dialog's event loop is running inside
    // ConfiguraImpressora; it waits until the dialog is the active modal widget, reads what it
    // shows, then changes copies and range and presses OK or Cancel.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()));
        auto *dialogo = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        const QComboBox *lista = dialogo->findChild<QComboBox *>(QStringLiteral("printers"));
        // The PDF file is the list's last entry.
        mostrado = lista->currentIndex() == lista->count() - 1 && lista->count() > 1 ? QStringLiteral("PDF")
                                                                                     : lista->currentText();
        arquivoMostrado = dialogo->findChild<QLineEdit *>(QStringLiteral("filename"))->text();
        auto *copias = dialogo->findChild<QSpinBox *>(QStringLiteral("copies"));
        copiasMostradas = copias->value();
        inversaMostrada = dialogo->findChild<QCheckBox *>(QStringLiteral("reverse"))->isChecked();
        copias->setValue(2);
        // A range past page 1: the dialog does not know the page count.
        dialogo->findChild<QRadioButton *>(QStringLiteral("printRange"))->setChecked(true);
        dialogo->findChild<QSpinBox *>(QStringLiteral("to"))->setValue(3);
        // The resulting range is 2-3, so a confirmed run expects "2-3".
        dialogo->findChild<QSpinBox *>(QStringLiteral("from"))->setValue(2);
        QDialogButtonBox *botoes = dialogo->findChild<QDialogButtonBox *>();
        (confirma ? botoes->button(QDialogButtonBox::Ok) : botoes->button(QDialogButtonBox::Cancel))->click();
    });
    TDialogosQt().ConfiguraImpressora(nullptr, impressora);

    // Every result is read before the original setup is put back.
    const bool ficouPdf = impressora.outputFormat() == QPrinter::PdfFormat;
    const QString arquivo = impressora.outputFileName(), nome = impressora.printerName();
    const QPageSize papel = impressora.pageLayout().pageSize();
    const int copias = impressora.copyCount();
    const bool inversa = impressora.pageOrder() == QPrinter::LastPageFirst;
    // A page range becomes its text form, e.g. "2-3"; any other range is reported as "todas".
    const QString paginas = impressora.printRange() == QPrinter::PageRange ? impressora.pageRanges().toString()
                                                                           : QStringLiteral("todas");
    // Restores the setup captured at the start.
    original.Aplica(impressora);

    QCOMPARE(mostrado, paraArquivo ? QStringLiteral("PDF") : m_fila);
    if (paraArquivo)
        QCOMPARE(arquivoMostrado, pdf);
    QCOMPARE(copiasMostradas, 1);
    QVERIFY(inversaMostrada);
    QCOMPARE(ficouPdf, paraArquivo);
    QCOMPARE(paraArquivo ? arquivo : nome, paraArquivo ? pdf : m_fila);
    // Legal is 14 inches tall; the height is compared within 0.01 inch instead of by page-size id.
    QVERIFY2(qAbs(papel.size(QPageSize::Inch).height() - 14) < 0.01, qPrintable(papel.name())); // Legal
    // Two copies only when the dialog was confirmed; Cancel must keep the one set before.
    QCOMPARE(copias, confirma ? 2 : 1);
    QCOMPARE(paginas, confirma ? QStringLiteral("2-3") : QStringLiteral("todas"));
    QVERIFY(inversa);
}

// The PDF the queue wrote, once the job has gone through the filters; or,
// after two minutes, why there is none (starting with no "/").
QString TstPrintCups::EsperaPdf() const
{
    QElapsedTimer relogio;
    relogio.start();
    // Looks through the output folder and its subfolders every 300 ms for up to two minutes.
    while (relogio.elapsed() < 120000) {
        QDirIterator it(Base(QStringLiteral("out")), {QStringLiteral("*.pdf")}, QDir::Files,
                        QDirIterator::Subdirectories);
        if (it.hasNext()) {
            const QString achado = it.next();
            // Only a file that pdfinfo can read is accepted; otherwise the loop looks again.
            QThread::msleep(500); // let the backend finish writing it
            QString info;
            if (Executa(QStringLiteral("pdfinfo"), {achado}, &info).isEmpty())
                return achado;
        } else {
            QThread::msleep(300);
        }
    }
    QString fila;
    // Lists every job on every queue, whatever its state; the exit status is ignored and whatever
    // the command printed goes into the reason.
    Executa(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")}, &fila);
    return QStringLiteral("the queue wrote no PDF; jobs:\n") + fila + Diagnostico();
}

void TstPrintCups::cleanupTestCase()
{
    // The queue is removed while cupsd still runs, since lpadmin needs the scheduler.
    if (!m_fila.isEmpty())
        Executa(QStringLiteral("lpadmin"), {QStringLiteral("-x"), m_fila});
    if (m_cupsd.state() != QProcess::NotRunning) {
        // Asks cupsd to stop, and kills it if it has not ended within 10 s.
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(5000);
        }
    }
    // The settings file under /etc/cups outlives the temporary folder, so it is removed here.
    if (!m_confPdf.isEmpty())
        QFile::remove(m_confPdf);
}

int main(int argc, char **argv)
{
    // The XXXXXX becomes a unique suffix; the folder and everything in it are deleted when main
    // returns, after every test has run.
    QTemporaryDir base(QDir::tempPath() + QStringLiteral("/cartoes-cups-XXXXXX"));
    // Without the folder nothing can be configured, so the run ends with exit code 1.
    if (!base.isValid())
        return 1;
    g_base = &base;
    // The printing code (libcups through Qt, and the lp it runs) must talk to
    // this test's spooler alone, not to any on the machine.
    qputenv("CUPS_SERVER", base.filePath(QStringLiteral("cups.sock")).toLocal8Bit());
    // Set before QApplication exists, so the printing code reads these variables from its first
    // use.
    qputenv("CUPS_SERVERROOT", base.filePath(QStringLiteral("etc")).toLocal8Bit());
    QApplication app(argc, argv);
    // The spooler's answers reach the dialog seam, as at start-up.
    LigaAvisosDoSpooler();
    TstPrintCups teste;
    // Runs the slots in order and returns the number of failed tests as the exit code.
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_print_cups.moc"
