// SPDX-License-Identifier: GPL-3.0-or-later
// Organize from the main window's menu, with its dialog driven through its
// real widgets.

#include "widgets/NomesObjetos.h"
#include "window/TJanelaAlbum.h"
#include "dialogs/TDialogoOrganiza.h"
#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"
#include "support/Apoio.h"
#include "support/TDialogosTeste.h"
#include "support/TesteJanela.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cerrno>
#include <functional>

namespace {

using apoio_comum::Clica;
using apoio_comum::NomeDoFoco;
using apoio_comum::Resumo;
using apoio_comum::Tecla;
using teste_janela::Aciona;
using teste_janela::Widget;

// Drives the album window's Organize command end to end. Each test opens a card file through
// Ambiente, queues steps that the dialog's next showing plays on its real widgets, and fires the
// "Organiza" menu action. It then checks the file on disk, the errors listed by Erros(), the
// session's page and selected slot, the status bar, and that the CARTOES.TMP work file is gone.
// Dirige has to run before Aciona, because the steps are found only when the window executes the
// dialog. The cleanup slot removes any I/O fault injector after each test function, so a test that
// stops early cannot leave writes failing for the next one.
TCartao Cartao(int numero, const QString &nome, const QString &telef, uint8_t excluido = 0)
{
    TCartao c = apoio_comum::CartaoSimples(numero, nome, excluido);
    c.Telef.DefineTexto(telef);
    return c;
}

// Raw bytes of a file, taken before and after a command to show that a cancelled, no-op or failed
// organize did not rewrite the card file.
QByteArray Conteudo(const QString &caminho)
{
    return apoio_comum::Conteudo(caminho, "<ausente>");
}

// Album window with a card file, from JanelaComArquivo, plus what the tests read back from the
// Organize dialog.
struct Ambiente : apoio_comum::JanelaComArquivo
{
    // Result of the last driven dialog's exec; it stays -1 until a driven dialog has run.
    int resultado = -1;

    // The work file lives in the fixture's folder, and every test checks it is gone once the
    // command ends, whether the write succeeded or failed.
    QString Trabalho() const { return pasta.filePath(QStringLiteral("CARTOES.TMP")); }

    // The dialog's next showing plays `passos` on its real widgets; a dialog
    // the steps leave open ends with result 99.
    void Dirige(std::function<void(TDialogoOrganiza &)> passos)
    {
        // Keyed by the dialog's class name, so a second Dirige in the same test replaces the
        // first, as empatesNaOrdemDoArquivo does for its second run. The steps are copied into the
        // executor, and this is captured so resultado can be written back.
        d->executores[QStringLiteral("TDialogoOrganiza")] = [this, passos](QDialog &dlg) {
            auto &org = static_cast<TDialogoOrganiza &>(dlg);
            // A zero-delay timer runs the steps only after dlg.exec has started its event loop and
            // shown the dialog; parenting the timer to dlg ties it to the dialog's lifetime.
            QTimer::singleShot(0, &dlg, [&org, passos] {
                // The window system may report the dialog active before Qt has
                // moved the focus into it.
                if (QTest::qWaitFor([&org] { return QApplication::activeWindow() == &org; }))
                    passos(org);
                // Without this, steps that leave the dialog open would keep exec from returning;
                // 99 marks that case in resultado.
                if (org.isVisible())
                    org.done(99);
            });
            // Kept for the test's own checks, then returned to the caller.
            resultado = dlg.exec();
            return resultado;
        };
    }
};

// Eight cards with repeated names, nonzero excluido values on cards 1 and 6, accented and
// lower-case names, and telephones that are empty, punctuated, numeric or letters, so that each
// sort rule has a case. Traced by telephone: the "10" of cards 1 and 5 sorts before the "9" of
// card 0, character by character, and the tie keeps card 1 ahead of card 5.
const QList<TCartao> Exemplo = {
    Cartao(0, "Silva", "9"),  Cartao(1, "Silva", "10", 1), Cartao(2, "Ana", ""),       Cartao(3, "bruno", "(21) 5"),
    Cartao(4, "Álvaro", "x"), Cartao(5, "Zé", "10"),       Cartao(6, "Silva", "1", 2), Cartao(7, "Ana Maria", "B"),
};

} // namespace

class TstOrganiza : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function, including one stopped by a failed check before it reaches its
    // own reset of the injector.
    void cleanup() { TArquivoRegistros::DefineInjetor({}); }
    void organizaPorTelefone();
    void empatesNaOrdemDoArquivo();
    void dialogoECancela();
    void aposFecharArquivo();
    void semArquivoEscolhido();
    void falhaFechaComOkEMostraPagina();
};

void TstOrganiza::organizaPorTelefone()
{
    Ambiente a;
    a.Abre(Exemplo);
    // The dialog opens on Nome; choosing Telefone must change CampoEscolhido before OK accepts it.
    a.Dirige([](TDialogoOrganiza &o) {
        QCOMPARE(o.CampoEscolhido(), int(TCartao::cNome));
        Clica(o, "PorTelefone");
        QCOMPARE(o.CampoEscolhido(), int(TCartao::cTelef));
        Clica(o, "BotaoOk");
    });
    QVERIFY(Aciona(a.janela, "Organiza"));
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(a.resultado, int(QDialog::Accepted));
    // Empty first, punctuation before digits, number texts by character, then letters.
    QCOMPARE(Resumo(a.Caminho()), QStringList({"0:Ana:0", "1:bruno:0", "2:Silva:2", "3:Silva:1", "4:Zé:0", "5:Silva:0",
                                               "6:Ana Maria:0", "7:Álvaro:0"}));
    QVERIFY(!QFile::exists(a.Trabalho()));
    // Page 1 of the new file, the last loaded slot selected.
    QCOMPARE(a.Sessao().Pagina(), 1);
    QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 001 / 002"));
    QCOMPARE(a.PrimeiraLinha(1), QStringLiteral("Ana"));
    QCOMPARE(a.PrimeiraLinha(6), QStringLiteral("Silva"));
    // Slots count from 1 and records from 0: slot 6, the last one filled on page 1 of the two
    // pages for eight cards, holds record 5, the sorted "5:Silva:0".
    QCOMPARE(QString::number(a.Sessao().RegistroDoSlot(6)), QStringLiteral("5"));
    QCOMPARE(a.Sessao().SlotSelecionado(), 6);
    // After reloading page 1, the session leaves the file closed.
    QVERIFY(!a.Sessao().ArquivoAberto());
    // The status line says what was done, until the next command.
    auto *estado = teste_janela::Widget<QStatusBar>(a.janela, "Estado");
    QCOMPARE(estado->currentMessage(), QStringLiteral("Arquivo organizado: 8 cartões."));
    // Moving to page 2 is the next command, and it clears the message.
    a.janela.findChild<QToolButton *>(QLatin1String(objeto::BotaoAvancaPagina))->click();
    QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 002 / 002"));
    QCOMPARE(estado->currentMessage(), QString());
}

// Cards whose texts differ only in case and accents, or not at all, keep
// their file order: record 2 before record 10.
void TstOrganiza::empatesNaOrdemDoArquivo()
{
    QList<TCartao> cartoes;
    // Twelve distinct names, "Ana a" to "Ana l", with each telephone holding its card's index, so
    // a card's original position can be read back after sorting.
    for (int n = 0; n < 12; ++n)
        cartoes << Cartao(n, QStringLiteral("Ana %1").arg(QChar(u'a' + n)), QString::number(n));
    // Four names that tie once case and accents are ignored, placed at 1, 2, 10 and 11, where a
    // tie broken by the telephone text would put "10" before "2".
    cartoes[1].Nome.DefineTexto(QStringLiteral("Silva"));
    cartoes[2].Nome.DefineTexto(QStringLiteral("silva"));
    cartoes[10].Nome.DefineTexto(QStringLiteral("SÍLVA"));
    cartoes[11].Nome.DefineTexto(QStringLiteral("Silva"));
    Ambiente a;
    a.Abre(cartoes);
    // OK with the default Nome field.
    a.Dirige([](TDialogoOrganiza &o) { Clica(o, "BotaoOk"); });
    QVERIFY(Aciona(a.janela, "Organiza"));
    QCOMPARE(a.d->Erros(), QStringList());
    QStringList silvas;
    // Picks the four S names back out, in their new order, each with the telephone that tells
    // where it came from.
    for (const TCartao &c : apoio_comum::LeCartoes(a.Caminho()))
        if (c.Nome.Texto().startsWith(QStringLiteral("S"), Qt::CaseInsensitive))
            silvas << c.Nome.Texto() + u':' + c.Telef.Texto();
    QCOMPARE(silvas, QStringList({"Silva:1", "silva:2", "SÍLVA:10", "Silva:11"}));

    // Observação is empty on every card: the file stays as it is.
    const QByteArray antes = Conteudo(a.Caminho());
    a.Dirige([](TDialogoOrganiza &o) {
        Clica(o, "PorObservacao");
        Clica(o, "BotaoOk");
    });
    QVERIFY(Aciona(a.janela, "Organiza"));
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(Conteudo(a.Caminho()), antes);
}

void TstOrganiza::dialogoECancela()
{
    Ambiente a;
    a.Abre(Exemplo);
    const QByteArray antes = Conteudo(a.Caminho());
    // Taken before the dialog exists and copied into the steps.
    const QPoint centro = a.janela.frameGeometry().center();
    a.Dirige([centro](TDialogoOrganiza &o) {
        QCOMPARE(o.windowTitle(), QStringLiteral("Organiza Cartões"));
        // Centred on the album window, to a frame's few pixels.
        const QPoint desvio = o.frameGeometry().center() - centro;
        // On failure, the message shows the offset.
        QVERIFY2(desvio.manhattanLength() <= 4, qPrintable(QStringLiteral("%1,%2").arg(desvio.x()).arg(desvio.y())));
        QCOMPARE(o.size(), QSize(260, 261));
        const std::pair<const char *, const char *> controles[] = {{"PorNome", "Nome"},
                                                                   {"PorEndereco1", "Endereço 1"},
                                                                   {"PorEndereco2", "Endereço 2"},
                                                                   {"PorEndereco3", "Endereço 3"},
                                                                   {"PorEmpresa", "Empresa"},
                                                                   {"PorTelefone", "Telefone"},
                                                                   {"PorObservacao", "Observação"},
                                                                   {"BotaoOk", "&OK"},
                                                                   {"BotaoCancela", "&Cancelar"}};
        // Radio buttons and push buttons are both checked through the generic "text" property, so
        // one loop serves both.
        for (const auto &[nome, texto] : controles) {
            const QWidget *w = o.findChild<QWidget *>(QLatin1String(nome));
            QVERIFY2(w, nome);
            QCOMPARE(w->property("text").toString(), QString::fromUtf8(texto));
        }
        // The options are one group, titled with their caption, and stay
        // where they stood in the dialog, one under the other.
        const auto *grupo = o.findChild<QGroupBox *>(QStringLiteral("OrganizaPor"));
        QVERIFY(grupo);
        QCOMPARE(grupo->title(), QStringLiteral("Organiza por:"));
        // Expected dialog-relative tops of the seven options, all at x 64. The loop relies on the
        // first seven entries of controles being the options, in this order.
        const int topos[] = {32, 59, 85, 112, 139, 165, 192};
        for (int i = 0; i < 7; ++i) {
            const QWidget *opcao = o.findChild<QRadioButton *>(QLatin1String(controles[i].first));
            QCOMPARE(opcao->parentWidget(), grupo);
            QCOMPARE(opcao->mapTo(&o, QPoint()), QPoint(64, topos[i]));
            QVERIFY(!opcao->font().bold());
        }
        const auto *ok = o.findChild<QPushButton *>(QStringLiteral("BotaoOk"));
        const auto *cancela = o.findChild<QPushButton *>(QStringLiteral("BotaoCancela"));
        // OK is the default button, which lets Return accept the dialog in aposFecharArquivo.
        QVERIFY(ok->isDefault() && !ok->icon().isNull() && !cancela->icon().isNull());
        // Only the checked radio button is on the tab path.
        QCOMPARE(NomeDoFoco(), QStringLiteral("PorNome"));
        Tecla(Qt::Key_Tab);
        QCOMPARE(NomeDoFoco(), QStringLiteral("BotaoOk"));
        Tecla(Qt::Key_Tab);
        QCOMPARE(NomeDoFoco(), QStringLiteral("BotaoCancela"));
        // Choosing Observação and then pressing Escape shows that a choice made before cancelling
        // is not applied: the result is Rejected and the file bytes still match.
        Clica(o, "PorObservacao");
        Tecla(Qt::Key_Escape);
    });
    QVERIFY(Aciona(a.janela, "Organiza"));
    QCOMPARE(a.resultado, int(QDialog::Rejected));
    QCOMPARE(Conteudo(a.Caminho()), antes);
    QVERIFY(!QFile::exists(a.Trabalho()));
    QVERIFY(!a.Sessao().ArquivoAberto());

    // A new dialog starts on "Nome" again; Cancel by its button.
    bool nome = false;
    a.Dirige([&nome](TDialogoOrganiza &o) {
        // Kept in a flag and checked after Aciona returns, outside the dialog's event loop.
        nome = o.CampoEscolhido() == TCartao::cNome;
        Clica(o, "BotaoCancela");
    });
    QVERIFY(Aciona(a.janela, "Organiza"));
    QVERIFY(nome);
    QCOMPARE(a.resultado, int(QDialog::Rejected));
    QCOMPARE(Conteudo(a.Caminho()), antes);
    QCOMPARE(a.d->Erros(), QStringList());
}

void TstOrganiza::aposFecharArquivo()
{
    Ambiente a;
    a.Abre(Exemplo);
    // With the file closed, the page is blank, yet Organize still works on the chosen file and
    // reloads page 1.
    QVERIFY(Aciona(a.janela, "FechaArquivo"));
    QCOMPARE(a.PrimeiraLinha(1), QString());
    // Return triggers the default OK button.
    a.Dirige([](TDialogoOrganiza &) { Tecla(Qt::Key_Return); });
    QVERIFY(Aciona(a.janela, "Organiza"));
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(a.resultado, int(QDialog::Accepted));
    // Sorted by Nome, ignoring accents and case: "Álvaro" goes before "Ana", and "bruno" follows
    // "Ana Maria".
    QCOMPARE(Resumo(a.Caminho()).mid(0, 4), QStringList({"0:Álvaro:0", "1:Ana:0", "2:Ana Maria:0", "3:bruno:0"}));
    QCOMPARE(a.PrimeiraLinha(1), QStringLiteral("Álvaro"));
    QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 001 / 002"));
}

void TstOrganiza::semArquivoEscolhido()
{
    Ambiente a;
    // Snapshot of the working directory, so a stray file written there is also noticed.
    const QStringList antes = QDir::current().entryList(QDir::Files);
    QVERIFY(Aciona(a.janela, "Organiza"));
    // One error, and the dialog is never executed: the command stops before asking for a field.
    QCOMPARE(a.d->Erros().size(), 1);
    QVERIFY(a.d->Erros().first().startsWith(QStringLiteral("Nenhum arquivo de cartões foi escolhido")));
    QVERIFY(!a.d->dialogosExecutados.contains(QStringLiteral("TDialogoOrganiza")));
    QVERIFY(QDir(a.pasta.path()).isEmpty());
    QCOMPARE(QDir::current().entryList(QDir::Files), antes);
}

// The error is shown, the dialog still closes with OK, page 1 of the file as
// it stands is shown, and no work file is left.
void TstOrganiza::falhaFechaComOkEMostraPagina()
{
    Ambiente a;
    a.Abre(Exemplo);
    const QByteArray antes = Conteudo(a.Caminho());
    const QString trabalho = a.Trabalho();
    // Fails only the Escreve step on the work file, with ENOSPC; every other step and file gets 0
    // and goes on normally.
    TArquivoRegistros::DefineInjetor([trabalho](TArquivoRegistros::Passo p, const QString &arquivo) {
        return p == TArquivoRegistros::Passo::Escreve && arquivo == trabalho ? ENOSPC : 0;
    });
    a.Dirige([](TDialogoOrganiza &o) { Clica(o, "BotaoOk"); });
    Clica(a.janela, objeto::BotaoAvancaPagina); // page 2, so that page 1 is seen to come back
    QCOMPARE(a.Sessao().Pagina(), 2);
    QVERIFY(Aciona(a.janela, "Organiza"));
    // The error shows errno 28 with the system's text for it, while the dialog had still closed
    // with OK.
    QCOMPARE(a.d->Erros(), QStringList({QStringLiteral("I/O error 28 (Não há espaço disponível no dispositivo)")}));
    QCOMPARE(a.resultado, int(QDialog::Accepted));
    QCOMPARE(Conteudo(a.Caminho()), antes);
    QCOMPARE(a.Sessao().Pagina(), 1);
    // Page 1 shows the file as it stands, unsorted, so its first card is still Silva.
    QCOMPARE(a.PrimeiraLinha(1), QStringLiteral("Silva"));
    QVERIFY(!a.Sessao().ArquivoAberto());
    QVERIFY(!QFileInfo::exists(trabalho));

    // With the injector cleared, the same command succeeds; the error list keeps its one earlier
    // entry and gains none.
    TArquivoRegistros::DefineInjetor({});
    QVERIFY(Aciona(a.janela, "Organiza"));
    QCOMPARE(a.d->Erros().size(), 1);
    // Now sorted by name, so Álvaro is first.
    QCOMPARE(Resumo(a.Caminho()).first(), QStringLiteral("0:Álvaro:0"));
}

QTEST_MAIN(TstOrganiza)
#include "tst_organiza.moc"
