// SPDX-License-Identifier: GPL-3.0-or-later
// Find a card and go to a page, through the real album window: the page
// label, the selected slot and the enabling after each search.

#include "widgets/NomesObjetos.h"
#include "widgets/TCursor.h"
#include "widgets/TProgresso.h"
#include "window/TJanelaAlbum.h"
#include "dialogs/TDialogoIrPagina.h"
#include "dialogs/TDialogoLocaliza.h"
#include "support/Apoio.h"
#include "support/TDialogosTeste.h"
#include "support/TesteJanela.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

using apoio_comum::Digita;
using apoio_comum::Tecla;
using teste_janela::Aciona;
using teste_janela::Widget;

// Thirteen cards, three pages: "silv" on pages 1 and 2, a deleted card in slot 2.
QList<TCartao> Fixture()
{
    const QStringList nomes = {"João da Silva", "Maria Conceição", "Pedro d'Ávila", "Carla Nunes", "Rui Barbosa",
                               "Teresa Lopes",  "Bruno Dias",      "Ana Silveira",  "Caio Prado",  "Davi Reis",
                               "Eva Mota",      "Igor Sá",         "Último Cartão"};
    QList<TCartao> cartoes;
    for (int n = 0; n < nomes.size(); ++n)
        cartoes << apoio_comum::Cartao(n, nomes[n], n == 1 ? 1 : 0);
    // Record 0 alone gets a telephone, so the digit searches below can only end on record 0.
    cartoes[0].Telef.DefineTexto(QStringLiteral("(11) 98765-4321"));
    return cartoes;
}

struct Ambiente : apoio_comum::JanelaComArquivo
{
    // The current message of the status bar named "Estado"; it is empty when no message is
    // showing, which nadaEncontradoNadaMuda relies on.
    QString Estado() { return Widget<QStatusBar>(janela, "Estado")->currentMessage(); }

    // The find dialog's next showing takes `texto`, typed over the text it
    // offers, and OK.
    void Responde(const QString &texto)
    {
        // The executor is keyed by the dialog's class name and replaces any earlier one. `texto`
        // is captured by value because the executor runs later, inside the window's command, after
        // Responde has returned.
        d->executores[QStringLiteral("TDialogoLocaliza")] = [texto](QDialog &dialogo) {
            // QVERIFY2 returns from the function it sits in when it fails. Wrapping it in a lambda
            // that returns void lets the macro compile, and the outer executor still clicks OK and
            // returns an int.
            [&] {
                auto *campo = dialogo.findChild<QLineEdit *>(QStringLiteral("Texto"));
                QVERIFY2(campo, "Texto");
                Digita(campo, texto);
            }();
            apoio_comum::Clica(dialogo, "BotaoOk");
            // The executor hands back the dialog's own result, which the OK click set, as if
            // exec() had returned it.
            return dialogo.result();
        };
    }

    // Turns the pages with the tool bar's buttons to `pagina`, then clicks
    // the slot.
    void Mostra(int pagina, int slot)
    {
        // Each click must change the page. Otherwise QVERIFY2 fails and returns, so a button that
        // does nothing cannot make this loop spin for ever.
        while (Sessao().Pagina() != pagina) {
            const qint64 antes = Sessao().Pagina();
            apoio_comum::Clica(janela, antes < pagina ? objeto::BotaoAvancaPagina : objeto::BotaoRetornaPagina);
            QVERIFY2(Sessao().Pagina() != antes, "the page button did not turn the page");
        }
        // Clicking the viewport, not the text edit itself, is what selects the slot; the QCOMPARE
        // confirms the session took the click.
        QTest::mouseClick(teste_janela::Slot(janela, slot)->viewport(), Qt::LeftButton);
        QCOMPARE(Sessao().SlotSelecionado(), slot);
    }

    // Page label, selected slot, its card and the enabling, in one line.
    QString Vista()
    {
        const int k = Sessao().SlotSelecionado();
        // A raised frame marks the selected slot. When it is not raised, " (não elevado)" goes
        // into the line, and that text never appears in VistaEsperada's output.
        const bool elevado = teste_janela::Slot(janela, k)->frameShadow() == QFrame::Raised;
        return QStringLiteral("%1 slot %2%3 reg %4 alterar %5%6 recuperar %7%8")
            .arg(Widget<QLabel>(janela, objeto::RotuloPaginaAtual)->text())
            .arg(k)
            .arg(elevado ? "" : " (não elevado)")
            .arg(Sessao().RegistroDoSlot(k))
            .arg(Widget<QAction>(janela, "Atualizar")->isEnabled())
            .arg(Widget<QToolButton>(janela, objeto::BotaoAltera)->isEnabled())
            .arg(Widget<QAction>(janela, "Recuperar")->isEnabled())
            .arg(Widget<QToolButton>(janela, objeto::BotaoRecupera)->isEnabled());
    }

    // A closed dialog hands the activation back as the window system sees fit.
    void Reativa()
    {
        // activateWindow only asks for activation; the QVERIFY checks that the window really got
        // it, so the keys that follow reach it.
        janela.activateWindow();
        QVERIFY(apoio_comum::Ativo(janela));
    }

    // A modal dialog the test left open is closed after a while, so that a
    // failed check inside it cannot hang the run.
    static void FechaDepois(QDialog *dialogo)
    {
        // The timer's context is the dialog, so Qt drops the call if the dialog is destroyed
        // within the 5000 ms. A dialog closed normally is therefore left alone.
        if (dialogo)
            QTimer::singleShot(5000, dialogo, [dialogo] { dialogo->reject(); });
    }

    QStringList Slots()
    {
        QStringList s;
        for (int k = 1; k <= teste_janela::Slots; ++k)
            s << QString::number(Sessao().RegistroDoSlot(k)) + u'|' + teste_janela::Slot(janela, k)->toPlainText();
        return s;
    }
};

// Builds the line Vista gives for a raised slot. The alterar action and button are both enabled
// only for a card that is not deleted; the recuperar pair is enabled only for a deleted one.
QString VistaEsperada(const QString &rotulo, int slot, int registro, bool excluido)
{
    // Example: excluido true gives "alterar 00 recuperar 11"; false gives "alterar 11 recuperar
    // 00".
    const int ativo = excluido ? 0 : 1;
    return QStringLiteral("%1 slot %2 reg %3 alterar %4%4 recuperar %5%5")
        .arg(rotulo)
        .arg(slot)
        .arg(registro)
        .arg(ativo)
        .arg(1 - ativo);
}

} // namespace

class TstLocaliza : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Runs after every test, so the cancellation hook set by cancelarNadaMuda and any
        // hourglass cursor cannot leak into the next test.
        TProgresso::DefineCancelamentoTeste({});
        TCursor::Padrao();
    }

    // Each row gives the text, the page and slot shown before the search, and whether the search
    // goes backward. It then gives the expected page label, the slot and record found, and whether
    // the search went round the file's end.
    void encontra_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("anterior");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<int>("slotAchado");
        QTest::addColumn<int>("registro");
        QTest::addColumn<bool>("volta");

        // "joao" matches only record 0, which is already selected, yet volta is true. Localizar
        // therefore starts after the selected card and reaches record 0 again only by going round.
        QTest::newRow("primeiro cartão, só ele: dá a volta")
            << "joao" << 1 << 1 << false << "Pág: 001 / 003" << 1 << 0 << true;
        QTest::newRow("excluído, na página já mostrada")
            << "CONCEICAO" << 1 << 1 << false << "Pág: 001 / 003" << 2 << 1 << false;
        QTest::newRow("acento e apóstrofo") << "avila" << 1 << 1 << false << "Pág: 001 / 003" << 3 << 2 << false;
        // From record 0, "silv" skips João da Silva itself and finds Ana Silveira, record 7, in
        // slot 2 of page 2.
        QTest::newRow("parte do campo, outra página")
            << "silv" << 1 << 1 << false << "Pág: 002 / 003" << 2 << 7 << false;
        // From slot 2, record 1, the only telephone is behind, so the search goes round to record
        // 0.
        QTest::newRow("dígitos do telefone") << "11987" << 1 << 2 << false << "Pág: 001 / 003" << 1 << 0 << true;
        QTest::newRow("telefone como se digita")
            << "+55 11 98765 4321" << 1 << 2 << false << "Pág: 001 / 003" << 1 << 0 << true;
        QTest::newRow("sem o apóstrofo") << "DAVILA" << 1 << 1 << false << "Pág: 001 / 003" << 3 << 2 << false;
        QTest::newRow("último cartão") << "ULTIMO" << 1 << 1 << false << "Pág: 003 / 003" << 1 << 12 << false;
        // Page 3 holds only record 12, so slot 3 is empty. The search starts from the page's first
        // card and finds record 12 without going round.
        QTest::newRow("slot vazio: do primeiro da página")
            << "último" << 3 << 3 << false << "Pág: 003 / 003" << 1 << 12 << false;
        // From record 0, going backward goes round the start; the last "silv" card before it is
        // record 7.
        QTest::newRow("anterior dá a volta") << "silv" << 1 << 1 << true << "Pág: 002 / 003" << 2 << 7 << true;
        QTest::newRow("anterior") << "silv" << 3 << 1 << true << "Pág: 002 / 003" << 2 << 7 << false;
        // The text is in a field of record 9 other than the name, as apoio_comum::Cartao fills the
        // cards; record 9 shows in slot 4 of page 2.
        QTest::newRow("outro campo") << "linha 6" << 2 << 3 << false << "Pág: 002 / 003" << 4 << 9 << false;
    }

    void encontra()
    {
        QFETCH(QString, texto);
        QFETCH(int, pagina);
        QFETCH(int, slot);
        QFETCH(bool, anterior);
        QFETCH(QString, rotulo);
        QFETCH(int, slotAchado);
        QFETCH(int, registro);
        QFETCH(bool, volta);
        Ambiente a;
        a.Abre(Fixture());
        a.Mostra(pagina, slot);
        // "LocalizarAnterior" reuses the text that the earlier Localizar remembered. So the
        // forward search runs first, then the original slot is shown again before searching
        // backward.
        if (anterior) {
            a.Responde(texto);
            QVERIFY(Aciona(a.janela, "Localizar")); // asks, then goes on forward once
            a.Mostra(pagina, slot);
            QVERIFY(Aciona(a.janela, "LocalizarAnterior"));
        } else {
            a.Responde(texto);
            QVERIFY(Aciona(a.janela, "Localizar"));
        }
        // This matches the fixture, where record 1 is the only deleted card.
        const bool excluido = registro == 1;
        QCOMPARE(a.Vista(), VistaEsperada(rotulo, slotAchado, registro, excluido));
        const QString estado = a.Estado();
        // The status bar says "recomeçou" only when the search went round, and "excluído" only
        // when the found card is deleted.
        QCOMPARE(estado.contains(QStringLiteral("recomeçou")), volta);
        QCOMPARE(estado.contains(QStringLiteral("excluído")), excluido);
        // A found card adds no information box; the only one is the opening message of Abre.
        QCOMPARE(a.d->Informacoes(), QStringList{QStringLiteral("Arquivo de Cartão Aberto")});
        QCOMPARE(a.d->Erros(), QStringList());
        QVERIFY(!TCursor::EmAmpulheta());
    }

    void nadaEncontradoNadaMuda()
    {
        Ambiente a;
        a.Abre(Fixture());
        // Page 2, slot 3 is record 8, which holds neither text.
        a.Mostra(2, 3);
        const QString vista = a.Vista();
        const QStringList antes = a.Slots();
        // "antigo" is only in the stale bytes behind the fields.
        for (const QString &texto : {QStringLiteral("zebra"), QStringLiteral("antigo")}) {
            a.Responde(texto);
            QVERIFY(Aciona(a.janela, "Localizar"));
            // Each failed search adds one information box that names the text in quotes.
            QCOMPARE(a.d->Informacoes().last(), QStringLiteral("Nenhum cartão contém \"%1\".").arg(texto));
            QCOMPARE(a.Vista(), vista);
            // Neither the selection, the enabling, nor any slot's text moves, and the status bar
            // stays empty.
            QCOMPARE(a.Slots(), antes);
            QCOMPARE(a.Estado(), QString());
        }
    }

    void excluidoNoSlotQueJaTinhaOFoco()
    {
        // Page 2 of seven cards holds one card, deleted, in slot 1; slot 1
        // had the focus on page 1, so loading the page enters no slot.
        Ambiente a;
        // Seven cards give a page 2 that holds only record 6, which is marked deleted here. Record
        // 1 stays deleted as well.
        QList<TCartao> cartoes = Fixture().mid(0, 7);
        cartoes[6].Excluido = 1;
        a.Abre(cartoes);
        a.Mostra(1, 1);
        a.Responde(QStringLiteral("bruno"));
        QVERIFY(Aciona(a.janela, "Localizar"));
        // The found card is deleted, so the alterar pair is off and the recuperar pair is on, even
        // though no slot was entered when the page loaded.
        QCOMPARE(a.Vista(), VistaEsperada(QStringLiteral("Pág: 002 / 002"), 1, 6, true));
    }

    void pelotecladoDoComecoAoFim()
    {
        Ambiente a;
        a.Abre(Fixture());
        // Without an executor the real modal dialog runs. The zero-delay timer below fires inside
        // that dialog's event loop, once Ctrl+L has opened it.
        a.d->executores.remove(QStringLiteral("TDialogoLocaliza"));
        QTimer::singleShot(0, &a.janela, [] {
            auto *dialogo = qobject_cast<TDialogoLocaliza *>(QApplication::activeModalWidget());
            Ambiente::FechaDepois(dialogo);
            QVERIFY(dialogo && apoio_comum::Ativo(*dialogo));
            QCOMPARE(apoio_comum::NomeDoFoco(), QStringLiteral("Texto"));
            auto *ok = dialogo->findChild<QPushButton *>(QStringLiteral("BotaoOk"));
            QVERIFY2(ok, "BotaoOk");
            // OK starts disabled while the text field is empty.
            QVERIFY(!ok->isEnabled());
            Digita(QApplication::focusWidget(), QStringLiteral("SILV"));
            // Return accepts the dialog, which ends the exec() that Ctrl+L started.
            Tecla(Qt::Key_Return);
        });
        Tecla(Qt::Key_L, Qt::ControlModifier);
        // Only Ctrl+L asked; F3 and Shift+F3 below must not open the dialog again, as the last
        // line of the test checks.
        QCOMPARE(a.d->dialogosExecutados.count(QStringLiteral("TDialogoLocaliza")), 1);
        QCOMPARE(a.Vista(), VistaEsperada(QStringLiteral("Pág: 002 / 003"), 2, 7, false));
        // The closed dialog may leave the activation elsewhere, and F3 must reach the window.
        a.Reativa();
        // From record 7, the next "SILV" forward lies only past the end, so F3 goes round to
        // record 0.
        Tecla(Qt::Key_F3);
        QCOMPARE(a.Vista(), VistaEsperada(QStringLiteral("Pág: 001 / 003"), 1, 0, false));
        QVERIFY(a.Estado().contains(QStringLiteral("recomeçou do início")));
        // From record 0 the backward search goes round the start and finds record 7 again.
        Tecla(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(a.Vista(), VistaEsperada(QStringLiteral("Pág: 002 / 003"), 2, 7, false));
        QVERIFY(a.Estado().contains(QStringLiteral("recomeçou do fim")));
        QCOMPARE(a.d->dialogosExecutados.count(QStringLiteral("TDialogoLocaliza")), 1);
    }

    void proximoSemTextoPergunta()
    {
        Ambiente a;
        a.Abre(Fixture());
        QStringList oferecidos;
        // The executor records the text that the dialog offers and cancels, so nothing is
        // searched.
        a.d->executores[QStringLiteral("TDialogoLocaliza")] = [&oferecidos](QDialog &dialogo) {
            auto *campo = dialogo.findChild<QLineEdit *>(QStringLiteral("Texto"));
            // The marker string makes a missing field show up as a mismatch in the final QCOMPARE,
            // rather than crashing.
            oferecidos << (campo ? campo->text() : QStringLiteral("<sem Texto>"));
            return int(QDialog::Rejected);
        };
        const QString vista = a.Vista();
        QVERIFY(Aciona(a.janela, "LocalizarProximo"));
        QCOMPARE(a.d->dialogosExecutados.count(QStringLiteral("TDialogoLocaliza")), 1);
        // A cancelled question changes neither the selection nor the enabling.
        QCOMPARE(a.Vista(), vista);
        // The cancelled question left no text: the next F3 asks again, offering none.
        QVERIFY(Aciona(a.janela, "LocalizarProximo"));
        QCOMPARE(a.d->dialogosExecutados.count(QStringLiteral("TDialogoLocaliza")), 2);
        // Both questions offered an empty field, since no text was ever accepted.
        QCOMPARE(oferecidos, QStringList({QString(), QString()}));
    }

    void cancelarNadaMuda()
    {
        Ambiente a;
        a.Abre(Fixture());
        const QString vista = a.Vista();
        // The hook claims cancellation for any progress value, so the search stops at its first
        // check.
        TProgresso::DefineCancelamentoTeste([](qint64) { return true; });
        a.Responde(QStringLiteral("ultimo"));
        QVERIFY(Aciona(a.janela, "Localizar"));
        QCOMPARE(a.Vista(), vista);
        QCOMPARE(a.Estado(), QStringLiteral("Localização interrompida."));
        // No "Nenhum cartão contém" box is added; the only box is the opening message.
        QCOMPARE(a.d->Informacoes().size(), 1);
        QVERIFY(!TCursor::EmAmpulheta());
    }

    void arquivoQueSumiu()
    {
        Ambiente a;
        a.Abre(Fixture());
        // The file goes away after it was opened, so the search itself has to open it again and
        // fail.
        QVERIFY(QFile::remove(a.Caminho()));
        a.Responde(QStringLiteral("joao"));
        QVERIFY(Aciona(a.janela, "Localizar"));
        // The failure is reported as an error box carrying "File not found", and the cursor is
        // restored afterwards.
        QCOMPARE(a.d->Erros(), QStringList{QStringLiteral("File not found")});
        QVERIFY(!TCursor::EmAmpulheta());
    }

    void comandosSoComArquivoAberto()
    {
        Ambiente a;
        auto *localizar = Widget<QAction>(a.janela, "Localizar");
        auto *proximo = Widget<QAction>(a.janela, "LocalizarProximo");
        auto *anterior = Widget<QAction>(a.janela, "LocalizarAnterior");
        auto *irParaPagina = Widget<QAction>(a.janela, "IrParaPagina");
        auto *botao = Widget<QToolButton>(a.janela, objeto::BotaoLocalizar);
        QVERIFY(localizar && proximo && anterior && irParaPagina && botao);
        const QList<QAction *> acoes = {localizar, proximo, anterior, irParaPagina};
        // The button comes first, then the four actions in the order of `acoes`; five values in
        // all.
        const auto habilitados = [&] {
            QList<bool> h{botao->isEnabled()};
            for (QAction *acao : acoes)
                h << acao->isEnabled();
            return h;
        };
        QCOMPARE(habilitados(), QList<bool>(5, false));
        a.janela.show();
        // Shortcuts go only to the active window, so the disabled-shortcut check below would prove
        // nothing without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&a.janela));
        Tecla(Qt::Key_L, Qt::ControlModifier);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        // With no file open, neither shortcut runs its dialog.
        QVERIFY(!a.d->dialogosExecutados.contains(QStringLiteral("TDialogoLocaliza")));
        QVERIFY(!a.d->dialogosExecutados.contains(QStringLiteral("TDialogoIrPagina")));

        a.Abre(Fixture());
        QCOMPARE(habilitados(), QList<bool>(5, true));
        QVERIFY(Aciona(a.janela, "FechaArquivo"));
        QCOMPARE(habilitados(), QList<bool>(5, false));

        // Keys and accelerators as the menu shows them; every letter once.
        QCOMPARE(localizar->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
        QCOMPARE(proximo->shortcut(), QKeySequence(Qt::Key_F3));
        QCOMPARE(anterior->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F3));
        QCOMPARE(irParaPagina->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
        QSet<QChar> letras;
        auto *menuCartao = Widget<QMenu>(a.janela, "Cartao");
        QVERIFY(menuCartao);
        for (QAction *acao : menuCartao->actions()) {
            if (acao->isSeparator())
                continue;
            // The accelerator letter is the character after the first "&". Every non-separator
            // entry of the Cartao menu must have one, and no letter may repeat.
            const qsizetype i = acao->text().indexOf(u'&');
            QVERIFY2(i >= 0, qPrintable(acao->text()));
            const QChar letra = acao->text().at(i + 1).toLower();
            QVERIFY2(!letras.contains(letra), qPrintable(acao->text()));
            letras.insert(letra);
        }
        // The letters l, p and i must be among those used.
        QVERIFY(letras.contains(u'l') && letras.contains(u'p') && letras.contains(u'i'));

        // The button carries the same command, with its hint.
        QVERIFY(botao->toolTip().contains(QStringLiteral("Ctrl+L")));
        QVERIFY(!botao->accessibleName().isEmpty());
        // The file was closed above, so it is opened again before the button is clicked. From
        // record 0, "avila" lands in slot 3.
        a.Abre(Fixture());
        a.Responde(QStringLiteral("avila"));
        QTest::mouseClick(botao, Qt::LeftButton);
        QCOMPARE(a.Sessao().SlotSelecionado(), 3);
    }

    void dialogosTemNomesAcessiveis()
    {
        TDialogoLocaliza localiza;
        // The label below reads "1 a 5", following the 5 given here.
        TDialogoIrPagina ir(nullptr, 5, 2);
        const std::pair<QDialog *, const char *> controles[] = {
            {&localiza, "Texto"}, {&localiza, "BotaoOk"}, {&localiza, "BotaoCancela"},
            {&ir, "Pagina"},      {&ir, "BotaoOk"},       {&ir, "BotaoCancela"}};
        for (const auto &[dialogo, nomeObjeto] : controles) {
            const QWidget *w = dialogo->findChild<QWidget *>(QLatin1String(nomeObjeto));
            QVERIFY2(w, nomeObjeto);
            // A control passes with an accessible name or, lacking one, a non-empty "text"
            // property, as buttons have.
            const QString nome = w->accessibleName().isEmpty() ? w->property("text").toString() : w->accessibleName();
            QVERIFY2(!nome.isEmpty(), nomeObjeto);
        }
        const auto *rotuloPagina = ir.findChild<QLabel *>(QStringLiteral("RotuloPagina"));
        QVERIFY2(rotuloPagina, "RotuloPagina");
        QCOMPARE(rotuloPagina->text(), QStringLiteral("&Página (1 a 5):"));
        // The buddy links the "&P" accelerator of the label to the spin box; RotuloTexto does the
        // same for the find field.
        QCOMPARE(rotuloPagina->buddy(), ir.findChild<QSpinBox *>(QStringLiteral("Pagina")));
        const auto *rotuloTexto = localiza.findChild<QLabel *>(QStringLiteral("RotuloTexto"));
        QVERIFY2(rotuloTexto, "RotuloTexto");
        QCOMPARE(rotuloTexto->buddy(), localiza.findChild<QLineEdit *>(QStringLiteral("Texto")));
    }

    void irParaPagina_data()
    {
        // Typed over the page offered, or an arrow key pressed twice from page
        // 2, the second time past the first or the last page.
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("nomeNoSlot1");

        QTest::newRow("segunda") << "2" << 0 << true << "Pág: 002 / 003"
                                 << "Bruno Dias";
        QTest::newRow("última") << "3" << 0 << true << "Pág: 003 / 003"
                                << "Último Cartão";
        // Nothing is typed, and two Down presses from page 2 reach 1 and then stay there; two Up
        // presses stay at 3 the same way.
        QTest::newRow("abaixo de 1") << "" << int(Qt::Key_Down) << true << "Pág: 001 / 003"
                                     << "João da Silva";
        QTest::newRow("além do total") << "" << int(Qt::Key_Up) << true << "Pág: 003 / 003"
                                       << "Último Cartão";
        // Page 3 is typed but the dialog is cancelled, so page 2 stays.
        QTest::newRow("cancelar") << "3" << 0 << false << "Pág: 002 / 003"
                                  << "Bruno Dias";
    }

    void irParaPagina()
    {
        QFETCH(QString, digitado);
        QFETCH(int, tecla);
        QFETCH(bool, ok);
        QFETCH(QString, rotulo);
        QFETCH(QString, nomeNoSlot1);
        Ambiente a;
        a.Abre(Fixture());
        a.Mostra(2, 1);
        int inicial = 0;
        // The executor captures by reference so that `inicial` can be read after the command. The
        // static_cast holds because only the TDialogoIrPagina dialog runs this executor.
        a.d->executores[QStringLiteral("TDialogoIrPagina")] = [&](QDialog &dialogo) {
            inicial = static_cast<TDialogoIrPagina &>(dialogo).Pagina();
            [&] {
                auto *pagina = dialogo.findChild<QSpinBox *>(QStringLiteral("Pagina"));
                QVERIFY2(pagina, "Pagina");
                Digita(pagina, digitado);
                // The loop is skipped when `tecla` is 0, which is the case for the rows that only
                // type.
                for (int vez = 0; tecla && vez < 2; ++vez)
                    QTest::keyClick(pagina, Qt::Key(tecla));
            }();
            apoio_comum::Clica(dialogo, ok ? "BotaoOk" : "BotaoCancela");
            return dialogo.result();
        };
        QVERIFY(Aciona(a.janela, "IrParaPagina"));
        // The dialog offers the page being shown.
        QCOMPARE(inicial, 2);
        QCOMPARE(Widget<QLabel>(a.janela, objeto::RotuloPaginaAtual)->text(), rotulo);
        // The first line of slot 1's text is the card's name, which tells which page was loaded.
        QCOMPARE(teste_janela::Slot(a.janela, 1)->toPlainText().section(u'\n', 0, 0), nomeNoSlot1);
        QCOMPARE(a.d->Erros(), QStringList());
    }

    void irParaPaginaPeloTeclado()
    {
        // Ctrl+G, a page past the total is refused as typed, Enter.
        Ambiente a;
        a.Abre(Fixture());
        a.d->executores.remove(QStringLiteral("TDialogoIrPagina"));
        QTimer::singleShot(0, &a.janela, [] {
            auto *dialogo = qobject_cast<TDialogoIrPagina *>(QApplication::activeModalWidget());
            Ambiente::FechaDepois(dialogo);
            QVERIFY(dialogo && apoio_comum::Ativo(*dialogo));
            QCOMPARE(apoio_comum::NomeDoFoco(), QStringLiteral("Pagina"));
            Digita(QApplication::focusWidget(), QStringLiteral("7"));
            // A 7 exceeds the three pages and is refused as typed, so the spin box keeps page 1,
            // the page shown after Abre.
            QCOMPARE(dialogo->Pagina(), 1);
            Digita(QApplication::focusWidget(), QStringLiteral("3"));
            Tecla(Qt::Key_Return);
        });
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Widget<QLabel>(a.janela, objeto::RotuloPaginaAtual)->text(), QStringLiteral("Pág: 003 / 003"));
        // Page 3 shows record 12, the last card, in slot 1.
        QCOMPARE(QString::number(a.Sessao().RegistroDoSlot(1)), QStringLiteral("12"));
    }
};

QTEST_MAIN(TstLocaliza)
#include "tst_localiza.moc"
