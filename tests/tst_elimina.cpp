// SPDX-License-Identifier: GPL-3.0-or-later
// Purge of the deleted cards from the main window's menu, with its dialog
// driven through its real widgets.

#include "widgets/TEstilo.h"
#include "window/TJanelaAlbum.h"
#include "window/commands/TComandosManutencao.h"
#include "dialogs/TDialogoElimina.h"
#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"
#include "support/Apoio.h"
#include "support/TDialogosTeste.h"
#include "support/TesteJanela.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <functional>

namespace {

using apoio_comum::Clica;
using apoio_comum::NomeDoFoco;
using apoio_comum::Resumo;
using apoio_comum::Tecla;
using teste_janela::Aciona;
using teste_janela::Widget;

using apoio_comum::Cartao;

// Every file read in these tests passes "<ausente>" as the second argument to the shared helper.
QByteArray Conteudo(const QString &caminho)
{
    return apoio_comum::Conteudo(caminho, "<ausente>");
}

// resultado is -1 until a showing of the dialog stores what exec returned.
struct Ambiente : apoio_comum::JanelaComArquivo
{
    int resultado = -1;

    // The dialog's next showing plays `passos` on its real widgets; a dialog
    // the steps leave open ends with result 99.
    void Dirige(std::function<void(TDialogoElimina &)> passos)
    {
        // Registers how the window runs TDialogoElimina. The single-shot, with the dialog as its
        // context, fires once exec's loop is running. If the dialog never becomes the active
        // window within qWaitFor's time, the steps are skipped.
        d->executores[QStringLiteral("TDialogoElimina")] = [this, passos](QDialog &dlg) {
            auto &eli = static_cast<TDialogoElimina &>(dlg);
            QTimer::singleShot(0, &dlg, [&eli, passos] {
                // The window system may report the dialog active before Qt has
                // moved the focus into it.
                if (QTest::qWaitFor([&eli] { return QApplication::activeWindow() == &eli; }))
                    passos(eli);
                if (eli.isVisible())
                    eli.done(99);
            });
            // Kept in the fixture so a test can read the result after Aciona returns.
            resultado = dlg.exec();
            return resultado;
        };
    }
};

// Eight cards, four of them (B, D, F, H) created with a nonzero third argument; the purge removes
// those four and keeps A, C, E, G.
const QList<TCartao> Exemplo = {Cartao(0, "A"), Cartao(1, "B", 1), Cartao(2, "C"), Cartao(3, "D", 2),
                                Cartao(4, "E"), Cartao(5, "F", 1), Cartao(6, "G"), Cartao(7, "H", 1)};

} // namespace

class TstElimina : public QObject
{
    Q_OBJECT

private slots:
    // Clears any injector a test left set, so the next test's file operations run normally.
    void cleanup() { TArquivoRegistros::DefineInjetor({}); }
    void eliminaPeloDialogo();
    void contaOsExcluidos_data();
    void contaOsExcluidos();
    void textoEliminadosComMilhares();
    void cancela();
    void aposFecharArquivo();
    void semArquivoEscolhido();
    void proprioArquivoDeTrabalho();
};

void TstElimina::eliminaPeloDialogo()
{
    Ambiente a;
    a.Abre(Exemplo);
    a.Dirige([](TDialogoElimina &e) {
        QCOMPARE(e.windowTitle(), QStringLiteral("Eliminação dos Excluídos"));
        // Its whole title fits a bold title bar beside the bar's buttons,
        // and the controls stay in the middle.
        QFont negrito = QApplication::font();
        negrito.setBold(true);
        // The title in bold, plus 100 pixels for the title bar's buttons, must fit in the dialog's
        // width.
        QVERIFY(e.width() >= QFontMetrics(negrito).horizontalAdvance(e.windowTitle()) + 100);
        QCOMPARE(e.height(), 191);
        const QWidget *atencao = e.findChild<QWidget *>(QStringLiteral("Atencao"));
        QVERIFY(atencao);
        // Atencao is centred: its left margin and right margin (width - right - 1) differ by at
        // most 2 pixels.
        QVERIFY2(qAbs(atencao->x() - (e.width() - atencao->geometry().right() - 1)) <= 2,
                 qPrintable(QStringLiteral("%1 %2").arg(atencao->x()).arg(e.width())));
        const std::pair<const char *, const char *> controles[] = {
            {"Atencao", "Atenção"},
            {"Explicacao", "O processo de eliminação removerá do arquivo os 4 cartões excluídos. "
                           "A modificação será um processo permanente."},
            {"BotaoOk", "&OK"},
            {"BotaoCancela", "&Cancelar"}};
        for (const auto &[nome, texto] : controles) {
            const QWidget *w = e.findChild<QWidget *>(QLatin1String(nome));
            QVERIFY2(w, nome);
            QCOMPARE(w->property("text").toString(), QString::fromUtf8(texto));
        }
        // Focus opens on OK, and Tab cycles between the two buttons only.
        QCOMPARE(NomeDoFoco(), QStringLiteral("BotaoOk"));
        Tecla(Qt::Key_Tab);
        QCOMPARE(NomeDoFoco(), QStringLiteral("BotaoCancela"));
        Tecla(Qt::Key_Tab);
        QCOMPARE(NomeDoFoco(), QStringLiteral("BotaoOk"));
        Tecla(Qt::Key_Return);
    });
    QVERIFY(Aciona(a.janela, "EliminaExcluidos"));
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(a.resultado, int(QDialog::Accepted));
    // The four kept cards are renumbered 0 to 3 with no deleted flag left.
    QCOMPARE(Resumo(a.Caminho()), QStringList({"0:A:0", "1:C:0", "2:E:0", "3:G:0"}));
    // The purge's work file, named after the card file with .TMP, must be gone once the purge
    // ends.
    QVERIFY(!QFile::exists(a.pasta.filePath(QStringLiteral("CARTOES.TMP"))));
    QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 001 / 001"));
    QStringList lugares;
    for (int k = 1; k <= 6; ++k)
        lugares << a.PrimeiraLinha(k);
    // Four cards fit on one page, so slots 5 and 6 are blank.
    QCOMPARE(lugares, QStringList({"A", "C", "E", "G", "", ""}));
    QCOMPARE(teste_janela::Slot(a.janela, 4)->palette().color(QPalette::Text), TEstilo::Marinho);
    QCOMPARE(a.Sessao().SlotSelecionado(), 4);
    // The purge leaves the card file closed.
    QVERIFY(!a.Sessao().ArquivoAberto());
    QCOMPARE(Widget<QStatusBar>(a.janela, "Estado")->currentMessage(),
             QStringLiteral("4 cartões excluídos eliminados; ficam 4 cartões."));
}

void TstElimina::contaOsExcluidos_data()
{
    QTest::addColumn<QList<TCartao>>("cartoes");
    QTest::addColumn<QString>("explicacao");
    QTest::addColumn<QString>("estado");
    QTest::newRow("nenhum") << QList<TCartao>{Cartao(0, "A")}
                            << "Não há cartões excluídos no arquivo: nenhum cartão será removido."
                            << "Nenhum cartão excluído a eliminar; fica 1 cartão.";
    QTest::newRow("um") << QList<TCartao>{Cartao(0, "A"), Cartao(1, "B", 1), Cartao(2, "C")}
                        << "O processo de eliminação removerá do arquivo 1 cartão excluído. "
                           "A modificação será um processo permanente."
                        << "1 cartão excluído eliminado; ficam 2 cartões.";
}

// The warning counts the cards that go, and the status line what went.
void TstElimina::contaOsExcluidos()
{
    QFETCH(QList<TCartao>, cartoes);
    QFETCH(QString, explicacao);
    QFETCH(QString, estado);
    Ambiente a;
    a.Abre(cartoes);
    QString mostrada;
    a.Dirige([&mostrada](TDialogoElimina &e) {
        mostrada = Widget<QLabel>(e, "Explicacao")->text();
        Clica(e, "BotaoOk");
    });
    QVERIFY(Aciona(a.janela, "EliminaExcluidos"));
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(mostrada, explicacao);
    QCOMPARE(Widget<QStatusBar>(a.janela, "Estado")->currentMessage(), estado);
}

// Counts in Portuguese digits.
void TstElimina::textoEliminadosComMilhares()
{
    // Thousands are grouped with dots; a count of 0 still takes the plural "cartões".
    QCOMPARE(TComandosManutencao::TextoEliminados(1234, 989690),
             QStringLiteral("1.234 cartões excluídos eliminados; ficam 989.690 cartões."));
    QCOMPARE(TComandosManutencao::TextoEliminados(2, 0),
             QStringLiteral("2 cartões excluídos eliminados; ficam 0 cartões."));
}

void TstElimina::cancela()
{
    Ambiente a;
    a.Abre(Exemplo);
    const QByteArray antes = Conteudo(a.Caminho());
    // Escape and the Cancel button both reject, and neither changes the file nor leaves the work
    // file behind.
    a.Dirige([](TDialogoElimina &) { Tecla(Qt::Key_Escape); });
    QVERIFY(Aciona(a.janela, "EliminaExcluidos"));
    QCOMPARE(a.resultado, int(QDialog::Rejected));
    a.Dirige([](TDialogoElimina &e) { Clica(e, "BotaoCancela"); });
    QVERIFY(Aciona(a.janela, "EliminaExcluidos"));
    QCOMPARE(a.resultado, int(QDialog::Rejected));
    QCOMPARE(Conteudo(a.Caminho()), antes);
    QVERIFY(!QFile::exists(a.pasta.filePath(QStringLiteral("CARTOES.TMP"))));
    QVERIFY(!a.Sessao().ArquivoAberto());
    QCOMPARE(a.d->Erros(), QStringList());
}

void TstElimina::aposFecharArquivo()
{
    Ambiente a;
    a.Abre({Cartao(0, "X", 1), Cartao(1, "Y", 1)});
    // The file is closed first; the purge still works on the chosen path and opens it itself.
    QVERIFY(Aciona(a.janela, "FechaArquivo"));
    a.Dirige([](TDialogoElimina &e) { Clica(e, "BotaoOk"); });
    QVERIFY(Aciona(a.janela, "EliminaExcluidos"));
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(a.resultado, int(QDialog::Accepted));
    // Both cards were deleted, so the file remains but is empty.
    QCOMPARE(Conteudo(a.Caminho()), QByteArray());
    QCOMPARE(a.PrimeiraLinha(1), QString());
    QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 001 / 001"));
}

void TstElimina::semArquivoEscolhido()
{
    Ambiente a;
    // The current directory's files, so that any file the command created there would show up.
    const QStringList antes = QDir::current().entryList(QDir::Files);
    QVERIFY(Aciona(a.janela, "EliminaExcluidos"));
    QCOMPARE(a.d->Erros().size(), 1);
    QVERIFY(a.d->Erros().first().startsWith(QStringLiteral("Nenhum arquivo de cartões foi escolhido")));
    // The dialog never runs when no file has been chosen; the error comes before it.
    QVERIFY(!a.d->dialogosExecutados.contains(QStringLiteral("TDialogoElimina")));
    QVERIFY(QDir(a.pasta.path()).isEmpty());
    QCOMPARE(QDir::current().entryList(QDir::Files), antes);
}

// A card file named like its own work file: the error is shown, the dialog
// closes with OK, and the page shows the file, which keeps every record.
void TstElimina::proprioArquivoDeTrabalho()
{
    Ambiente a;
    // The card file gets the name of its own work file, so the purge cannot use a separate work
    // file.
    a.nome = QStringLiteral("AMIGOS.TMP");
    a.Abre(Exemplo);
    const QByteArray antes = Conteudo(a.Caminho());
    a.Dirige([](TDialogoElimina &e) { Clica(e, "BotaoOk"); });
    QVERIFY(Aciona(a.janela, "EliminaExcluidos"));
    // The error is reported, yet OK still closes the dialog with Accepted.
    QCOMPARE(a.d->Erros(), QStringList({QStringLiteral("I/O error 16 (Dispositivo ou recurso está ocupado)")}));
    QCOMPARE(a.resultado, int(QDialog::Accepted));
    QCOMPARE(Conteudo(a.Caminho()), antes);
    // Slot 2 still shows B, a deleted card, because no record was removed.
    QCOMPARE(a.PrimeiraLinha(2), QStringLiteral("B"));
    QVERIFY(!a.Sessao().ArquivoAberto());
}

// QTEST_MAIN creates the application and runs each slot, with cleanup after every one.
QTEST_MAIN(TstElimina)
#include "tst_elimina.moc"
