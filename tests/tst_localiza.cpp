// Find a card and go to a page, through the real album window: the page
// label, the selected slot and the enabling after each search.

#include "widgets/TCursor.h"
#include "widgets/TProgresso.h"
#include "window/TComandosLocalizacao.h"
#include "window/TJanelaAlbum.h"
#include "dialogs/TDialogoIrPagina.h"
#include "dialogs/TDialogoLocaliza.h"
#include "support/Apoio.h"
#include "support/TDialogosTeste.h"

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

// Thirteen cards, three pages: "silv" on pages 1 and 2, a deleted card in slot 2.
QList<TCartao> Fixture()
{
    const QStringList nomes = {"João da Silva", "Maria Conceição", "Pedro d'Ávila", "Carla Nunes", "Rui Barbosa",
                               "Teresa Lopes",  "Bruno Dias",      "Ana Silveira",  "Caio Prado",  "Davi Reis",
                               "Eva Mota",      "Igor Sá",         "Último Cartão"};
    QList<TCartao> cartoes;
    for (int n = 0; n < nomes.size(); ++n)
        cartoes << apoio_comum::CartaoComResiduo(n, nomes[n], n == 1 ? 1 : 0);
    cartoes[0].Telef.DefineTexto(QStringLiteral("(11) 98765-4321"));
    return cartoes;
}

struct Ambiente : apoio_comum::JanelaComArquivo
{
    TComandosLocalizacao &Comandos() { return *janela.findChild<TComandosLocalizacao *>(); }

    // The find dialog's next showing takes `texto`, typed over the text it
    // offers, and OK.
    void Responde(const QString &texto)
    {
        d->executores[QStringLiteral("TDialogoLocaliza")] = [texto](QDialog &dialogo) {
            [&] {
                auto *campo = dialogo.findChild<QLineEdit *>(QStringLiteral("Texto"));
                QVERIFY2(campo, "Texto");
                Digita(campo, texto);
            }();
            apoio_comum::Clica(dialogo, "BotaoOk");
            return dialogo.result();
        };
    }

    void Mostra(int pagina, int slot)
    {
        janela.PagAtual = pagina;
        janela.AbreCartoes();
        janela.CarregaPagina();
        janela.ArqCartoes.Fecha();
        QTest::mouseClick(janela.Cartoes[slot - 1]->viewport(), Qt::LeftButton);
        QCOMPARE(janela.CartaoAtual, slot);
    }

    // Page label, selected slot, its card and the enabling, in one line.
    QString Vista() const
    {
        const int k = janela.CartaoAtual;
        const bool elevado = janela.Cartoes[k - 1]->frameShadow() == QFrame::Raised;
        return QStringLiteral("%1 slot %2%3 reg %4 alterar %5%6 recuperar %7%8")
            .arg(janela.LabPag->text())
            .arg(k)
            .arg(elevado ? "" : " (não elevado)")
            .arg(janela.Pos[k - 1]->text())
            .arg(janela.Atualizar->isEnabled())
            .arg(janela.ButAltera->isEnabled())
            .arg(janela.Recuperar->isEnabled())
            .arg(janela.ButRecuperar->isEnabled());
    }

    // A closed dialog hands the activation back as the window system sees fit.
    void Reativa()
    {
        janela.activateWindow();
        QVERIFY(apoio_comum::Ativo(janela));
    }

    // A modal dialog the test left open is closed after a while, so that a
    // failed check inside it cannot hang the run.
    static void FechaDepois(QDialog *dialogo)
    {
        if (dialogo)
            QTimer::singleShot(5000, dialogo, [dialogo] { dialogo->reject(); });
    }

    QStringList Slots() const
    {
        QStringList s;
        for (int k = 0; k < 6; ++k)
            s << janela.Pos[k]->text() + u'|' + janela.Cartoes[k]->toPlainText();
        return s;
    }
};

QString VistaEsperada(const QString &rotulo, int slot, int registro, bool excluido)
{
    const int ativo = excluido ? 0 : 1;
    return QStringLiteral("%1 slot %2 reg %3 alterar %4%4 recuperar %5%5").arg(rotulo).arg(slot).arg(registro).arg(ativo).arg(1 - ativo);
}

} // namespace

class TstLocaliza : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        TProgresso::DefineCancelamentoTeste({});
        TCursor::Padrao();
    }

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

        QTest::newRow("primeiro cartão, só ele: dá a volta") << "joao" << 1 << 1 << false << "Pág: 001 / 003" << 1 << 0 << true;
        QTest::newRow("excluído, na página já mostrada") << "CONCEICAO" << 1 << 1 << false << "Pág: 001 / 003" << 2 << 1 << false;
        QTest::newRow("acento e apóstrofo") << "avila" << 1 << 1 << false << "Pág: 001 / 003" << 3 << 2 << false;
        QTest::newRow("parte do campo, outra página") << "silv" << 1 << 1 << false << "Pág: 002 / 003" << 2 << 7 << false;
        QTest::newRow("dígitos do telefone") << "11987" << 1 << 2 << false << "Pág: 001 / 003" << 1 << 0 << true;
        QTest::newRow("último cartão") << "ULTIMO" << 1 << 1 << false << "Pág: 003 / 003" << 1 << 12 << false;
        QTest::newRow("slot vazio: do primeiro da página") << "último" << 3 << 3 << false << "Pág: 003 / 003" << 1 << 12 << false;
        QTest::newRow("anterior dá a volta") << "silv" << 1 << 1 << true << "Pág: 002 / 003" << 2 << 7 << true;
        QTest::newRow("anterior") << "silv" << 3 << 1 << true << "Pág: 002 / 003" << 2 << 7 << false;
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
        if (anterior) {
            a.Responde(texto);
            a.Comandos().Localizar->trigger(); // asks, then goes on forward once
            a.Mostra(pagina, slot);
            a.Comandos().LocalizarAnterior->trigger();
        } else {
            a.Responde(texto);
            a.Comandos().Localizar->trigger();
        }
        const bool excluido = registro == 1;
        QCOMPARE(a.Vista(), VistaEsperada(rotulo, slotAchado, registro, excluido));
        const QString estado = a.Comandos().Estado->currentMessage();
        QCOMPARE(estado.contains(QStringLiteral("recomeçou")), volta);
        QCOMPARE(estado.contains(QStringLiteral("excluído")), excluido);
        QCOMPARE(a.d->Informacoes(), QStringList{QStringLiteral("Arquivo de Cartão Aberto")});
        QCOMPARE(a.d->Erros(), QStringList());
        QVERIFY(!TCursor::EmAmpulheta());
    }

    void nadaEncontradoNadaMuda()
    {
        Ambiente a;
        a.Abre(Fixture());
        a.Mostra(2, 3);
        const QString vista = a.Vista();
        const QStringList antes = a.Slots();
        // "antigo" is only in the stale bytes behind the fields.
        for (const QString &texto : {QStringLiteral("zebra"), QStringLiteral("antigo")}) {
            a.Responde(texto);
            a.Comandos().Localizar->trigger();
            QCOMPARE(a.d->Informacoes().last(), QStringLiteral("Nenhum cartão contém \"%1\".").arg(texto));
            QCOMPARE(a.Vista(), vista);
            QCOMPARE(a.Slots(), antes);
            QCOMPARE(a.Comandos().Estado->currentMessage(), QString());
        }
    }

    void excluidoNoSlotQueJaTinhaOFoco()
    {
        // Page 2 of seven cards holds one card, deleted, in slot 1; slot 1
        // had the focus on page 1, so loading the page enters no slot.
        Ambiente a;
        QList<TCartao> cartoes = Fixture().mid(0, 7);
        cartoes[6].Excluido = 1;
        a.Abre(cartoes);
        a.Mostra(1, 1);
        a.Responde(QStringLiteral("bruno"));
        a.Comandos().Localizar->trigger();
        QCOMPARE(a.Vista(), VistaEsperada(QStringLiteral("Pág: 002 / 002"), 1, 6, true));
    }

    void pelotecladoDoComecoAoFim()
    {
        Ambiente a;
        a.Abre(Fixture());
        a.d->executores.remove(QStringLiteral("TDialogoLocaliza"));
        QTimer::singleShot(0, &a.janela, [] {
            auto *dialogo = qobject_cast<TDialogoLocaliza *>(QApplication::activeModalWidget());
            Ambiente::FechaDepois(dialogo);
            QVERIFY(dialogo && apoio_comum::Ativo(*dialogo));
            QCOMPARE(apoio_comum::NomeDoFoco(), QStringLiteral("Texto"));
            auto *ok = dialogo->findChild<QPushButton *>(QStringLiteral("BotaoOk"));
            QVERIFY2(ok, "BotaoOk");
            QVERIFY(!ok->isEnabled());
            Digita(QApplication::focusWidget(), QStringLiteral("SILV"));
            Tecla(Qt::Key_Return);
        });
        Tecla(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(a.d->dialogosExecutados.count(QStringLiteral("TDialogoLocaliza")), 1);
        QCOMPARE(a.Vista(), VistaEsperada(QStringLiteral("Pág: 002 / 003"), 2, 7, false));
        a.Reativa();
        Tecla(Qt::Key_F3);
        QCOMPARE(a.Vista(), VistaEsperada(QStringLiteral("Pág: 001 / 003"), 1, 0, false));
        QVERIFY(a.Comandos().Estado->currentMessage().contains(QStringLiteral("recomeçou do início")));
        Tecla(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(a.Vista(), VistaEsperada(QStringLiteral("Pág: 002 / 003"), 2, 7, false));
        QVERIFY(a.Comandos().Estado->currentMessage().contains(QStringLiteral("recomeçou do fim")));
        QCOMPARE(a.d->dialogosExecutados.count(QStringLiteral("TDialogoLocaliza")), 1);
    }

    void proximoSemTextoPergunta()
    {
        Ambiente a;
        a.Abre(Fixture());
        a.d->executores[QStringLiteral("TDialogoLocaliza")] = [](QDialog &) { return int(QDialog::Rejected); };
        const QString vista = a.Vista();
        a.Comandos().LocalizarProximo->trigger();
        QCOMPARE(a.d->dialogosExecutados.count(QStringLiteral("TDialogoLocaliza")), 1);
        QCOMPARE(a.Vista(), vista);
        QCOMPARE(a.Comandos().Texto(), QString());
    }

    void cancelarNadaMuda()
    {
        Ambiente a;
        a.Abre(Fixture());
        const QString vista = a.Vista();
        TProgresso::DefineCancelamentoTeste([](qint64) { return true; });
        a.Responde(QStringLiteral("ultimo"));
        a.Comandos().Localizar->trigger();
        QCOMPARE(a.Vista(), vista);
        QCOMPARE(a.Comandos().Estado->currentMessage(), QStringLiteral("Localização interrompida."));
        QCOMPARE(a.d->Informacoes().size(), 1);
        QVERIFY(!TCursor::EmAmpulheta());
    }

    void arquivoQueSumiu()
    {
        Ambiente a;
        a.Abre(Fixture());
        QVERIFY(QFile::remove(a.Caminho()));
        a.Responde(QStringLiteral("joao"));
        a.Comandos().Localizar->trigger();
        QCOMPARE(a.d->Erros(), QStringList{QStringLiteral("File not found")});
        QVERIFY(!TCursor::EmAmpulheta());
    }

    void comandosSoComArquivoAberto()
    {
        Ambiente a;
        TComandosLocalizacao &c = a.Comandos();
        const QList<QAction *> acoes = {c.Localizar, c.LocalizarProximo, c.LocalizarAnterior, c.IrParaPagina};
        const auto habilitados = [&] {
            QList<bool> h{c.ButLocalizar->isEnabled()};
            for (QAction *acao : acoes)
                h << acao->isEnabled();
            return h;
        };
        QCOMPARE(habilitados(), QList<bool>(5, false));
        a.janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&a.janela));
        Tecla(Qt::Key_L, Qt::ControlModifier);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!a.d->dialogosExecutados.contains(QStringLiteral("TDialogoLocaliza")));
        QVERIFY(!a.d->dialogosExecutados.contains(QStringLiteral("TDialogoIrPagina")));

        a.Abre(Fixture());
        QCOMPARE(habilitados(), QList<bool>(5, true));
        a.janela.FechaArquivo->trigger();
        QCOMPARE(habilitados(), QList<bool>(5, false));

        // Keys and accelerators as the menu shows them; every letter once.
        QCOMPARE(c.Localizar->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
        QCOMPARE(c.LocalizarProximo->shortcut(), QKeySequence(Qt::Key_F3));
        QCOMPARE(c.LocalizarAnterior->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F3));
        QCOMPARE(c.IrParaPagina->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
        QSet<QChar> letras;
        for (QAction *acao : a.janela.Cartao->actions()) {
            if (acao->isSeparator())
                continue;
            const qsizetype i = acao->text().indexOf(u'&');
            QVERIFY2(i >= 0, qPrintable(acao->text()));
            const QChar letra = acao->text().at(i + 1).toLower();
            QVERIFY2(!letras.contains(letra), qPrintable(acao->text()));
            letras.insert(letra);
        }
        QVERIFY(letras.contains(u'l') && letras.contains(u'p') && letras.contains(u'i'));

        // The button carries the same command, with its hint.
        QVERIFY(c.ButLocalizar->toolTip().contains(QStringLiteral("Ctrl+L")));
        QVERIFY(!c.ButLocalizar->accessibleName().isEmpty());
        a.Abre(Fixture());
        a.Responde(QStringLiteral("avila"));
        QTest::mouseClick(c.ButLocalizar, Qt::LeftButton);
        QCOMPARE(a.janela.CartaoAtual, 3);
    }

    void dialogosTemNomesAcessiveis()
    {
        TDialogoLocaliza localiza;
        TDialogoIrPagina ir(nullptr, 5, 2);
        const std::pair<QDialog *, const char *> controles[] = {
            {&localiza, "Texto"}, {&localiza, "BotaoOk"}, {&localiza, "BotaoCancela"},
            {&ir, "Pagina"},      {&ir, "BotaoOk"},       {&ir, "BotaoCancela"}};
        for (const auto &[dialogo, nomeObjeto] : controles) {
            const QWidget *w = dialogo->findChild<QWidget *>(QLatin1String(nomeObjeto));
            QVERIFY2(w, nomeObjeto);
            const QString nome = w->accessibleName().isEmpty() ? w->property("text").toString() : w->accessibleName();
            QVERIFY2(!nome.isEmpty(), nomeObjeto);
        }
        const auto *rotuloPagina = ir.findChild<QLabel *>(QStringLiteral("RotuloPagina"));
        QVERIFY2(rotuloPagina, "RotuloPagina");
        QCOMPARE(rotuloPagina->text(), QStringLiteral("&Página (1 a 5):"));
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

        QTest::newRow("segunda") << "2" << 0 << true << "Pág: 002 / 003" << "Bruno Dias";
        QTest::newRow("última") << "3" << 0 << true << "Pág: 003 / 003" << "Último Cartão";
        QTest::newRow("abaixo de 1") << "" << int(Qt::Key_Down) << true << "Pág: 001 / 003" << "João da Silva";
        QTest::newRow("além do total") << "" << int(Qt::Key_Up) << true << "Pág: 003 / 003" << "Último Cartão";
        QTest::newRow("cancelar") << "3" << 0 << false << "Pág: 002 / 003" << "Bruno Dias";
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
        a.d->executores[QStringLiteral("TDialogoIrPagina")] = [&](QDialog &dialogo) {
            inicial = static_cast<TDialogoIrPagina &>(dialogo).Pagina();
            [&] {
                auto *pagina = dialogo.findChild<QSpinBox *>(QStringLiteral("Pagina"));
                QVERIFY2(pagina, "Pagina");
                Digita(pagina, digitado);
                for (int vez = 0; tecla && vez < 2; ++vez)
                    QTest::keyClick(pagina, Qt::Key(tecla));
            }();
            apoio_comum::Clica(dialogo, ok ? "BotaoOk" : "BotaoCancela");
            return dialogo.result();
        };
        a.Comandos().IrParaPagina->trigger();
        QCOMPARE(inicial, 2);
        QCOMPARE(a.janela.LabPag->text(), rotulo);
        QCOMPARE(a.janela.Cartoes[0]->toPlainText().section(u'\n', 0, 0), nomeNoSlot1);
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
            QCOMPARE(dialogo->Pagina(), 1);
            Digita(QApplication::focusWidget(), QStringLiteral("3"));
            Tecla(Qt::Key_Return);
        });
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(a.janela.LabPag->text(), QStringLiteral("Pág: 003 / 003"));
        QCOMPARE(a.janela.Pos[0]->text(), QStringLiteral("12"));
    }
};

QTEST_MAIN(TstLocaliza)
#include "tst_localiza.moc"
