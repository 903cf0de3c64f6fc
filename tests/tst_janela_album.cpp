// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/TPaginacao.h"
#include "session/TSessaoCartoes.h"
#include "support/Apoio.h"
#include "support/TDialogosTeste.h"
#include "support/TesteJanela.h"
#include "widgets/NomesObjetos.h"
#include "widgets/TCursor.h"
#include "widgets/TEstilo.h"
#include "window/TJanelaAlbum.h"

#include "storage/TCartao.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

using teste_janela::Slot;
using teste_janela::Widget;

// `quantos` cards "Nome 0", "Nome 1", ..., those in `excluidos` marked.
void gravaCartoes(const QString &caminho, int quantos, const QList<int> &excluidos = {})
{
    // Card i is named "Nome i", gets phone "555-i" and is marked deleted (1) only when i is listed
    // in `excluidos`.
    QList<TCartao> cartoes;
    for (int i = 0; i < quantos; ++i) {
        TCartao c = apoio_comum::CartaoSimples(i, QStringLiteral("Nome %1").arg(i), excluidos.contains(i) ? 1 : 0);
        c.Telef.DefineTexto(QStringLiteral("555-%1").arg(i));
        cartoes << c;
    }
    apoio_comum::Grava(caminho, cartoes);
}

QString primeiraLinha(const QPlainTextEdit *memo)
{
    // A missing slot yields "<sem slot>", so a comparison fails with a readable value instead of
    // dereferencing null.
    return memo ? memo->toPlainText().section(u'\n', 0, 0) : QStringLiteral("<sem slot>");
}
} // namespace

// Each test gets a fresh dialog guard, temporary folder, session and window from init, and cleanup
// tears them down in the reverse order.
class TstJanelaAlbum : public QObject
{
    Q_OBJECT

    TDialogosTeste *d = nullptr;
    // Optional so that cleanup can end the guard and inicioMostraSobreAntesDaJanela can install a
    // new one before building the window.
    std::optional<TDialogosTeste::Guarda> guarda;
    std::unique_ptr<QTemporaryDir> pasta;
    // Outlives the window built over it; read only through `sessao()`.
    std::unique_ptr<TSessaoCartoes> m_sessao;
    // Declared after `m_sessao`, so on destruction the window goes before the session it was built
    // over; cleanup resets them in the same order explicitly.
    std::unique_ptr<TJanelaAlbum> janela;

    const TSessaoCartoes &sessao() const { return *m_sessao; }

    // The session is made first because the window takes it by reference; building the window
    // already runs the about box, so a dialog guard must be installed before this is called.
    void criaJanela()
    {
        m_sessao = std::make_unique<TSessaoCartoes>();
        janela = std::make_unique<TJanelaAlbum>(*m_sessao);
    }

    // Opens `nome` through the real "Abrir Arquivo" command.
    void abre(const QString &nome)
    {
        // The queued path is what the test dialogs hand back when the command asks for a file; a
        // failing QVERIFY here returns only from this helper, and the calling test goes on.
        d->arquivosEscolhidos.enqueue(pasta->filePath(nome));
        QVERIFY(teste_janela::Aciona(*janela, "AbrirArquivo"));
    }
    QString caminho(const QString &nome) const { return pasta->filePath(nome); }
    // False when the slot is not found; the tests pair a raised frame with the slot the session
    // reports as selected.
    bool elevado(int slot) const
    {
        const QPlainTextEdit *memo = Slot(*janela, slot);
        return memo && memo->frameShadow() == QFrame::Raised;
    }
    QString rotuloPagina() const { return teste_janela::RotuloPagina(*janela); }
    bool habilitado(const char *nome) const { return teste_janela::Habilitado(*janela, nome); }
    void clica(const char *botao) { apoio_comum::Clica(*janela, botao); }
    // Does nothing when the slot is not found, so later checks fail instead of a crash.
    void clicaSlot(int slot)
    {
        if (QPlainTextEdit *memo = Slot(*janela, slot))
            QTest::mouseClick(memo, Qt::LeftButton);
    }

private slots:
    // The guard comes first so that the dialog opened while the window is being built goes to the
    // test executors.
    void init()
    {
        guarda.emplace(TDialogosTeste::Instala(d));
        pasta = std::make_unique<QTemporaryDir>();
        criaJanela();
    }

    // TCursor::Padrao puts the cursor back to normal, so a test that fails with the hourglass on
    // does not leave it for the next test.
    void cleanup()
    {
        janela.reset();
        m_sessao.reset();
        guarda.reset();
        TCursor::Padrao();
    }

    // Drops the window and guard made by init and installs a new guard whose executor for the
    // about box records whether a visible top-level "JanelaAlbum" exists at that moment; then
    // builds the window, so the box must be the only dialog and run while the window is still
    // hidden.
    void inicioMostraSobreAntesDaJanela()
    {
        cleanup();
        guarda.emplace(TDialogosTeste::Instala(d));
        // Starts true; it ends false only if the executor runs and finds no visible window.
        bool janelaVisivel = true;
        d->executores.insert(QStringLiteral("TCaixaSobre"), [&](QDialog &) {
            janelaVisivel = false;
            for (const QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QStringLiteral("JanelaAlbum") && w->isVisible())
                    janelaVisivel = true;
            return int(QDialog::Accepted);
        });
        criaJanela();
        QCOMPARE(d->dialogosExecutados, QStringList{QStringLiteral("TCaixaSobre")});
        QVERIFY(!janelaVisivel);
    }

    void estadoFechado()
    {
        QCOMPARE(janela->windowTitle(), QStringLiteral("Cartões de Visita"));
        QCOMPARE(rotuloPagina(), QStringLiteral("Pág: 000 / 000"));
        QVERIFY(!habilitado("Imprimir"));
        QVERIFY(!habilitado("Cartao"));
        for (const char *b : {objeto::BotaoInsere, objeto::BotaoAltera, objeto::BotaoExclui, objeto::BotaoRecupera,
                              objeto::BotaoRetornaPagina, objeto::BotaoAvancaPagina})
            QVERIFY2(!habilitado(b), b);
        QVERIFY(habilitado(objeto::BotaoSaida));
        QVERIFY(habilitado("Manutencao"));
        for (const char *a : {"CriarArquivo", "AbrirArquivo", "FechaArquivo", "ConfigurarImpressora", "Sair",
                              "Organiza", "EliminaExcluidos"})
            QVERIFY2(habilitado(a), a);
        // With no file open, every slot maps to record -1.
        for (int k = 1; k <= 6; ++k)
            QCOMPARE(QString::number(sessao().RegistroDoSlot(k)), QStringLiteral("-1"));
        // Slot 1 shows raised even with no file open.
        QVERIFY(elevado(1));
        QVERIFY(!TCursor::EmAmpulheta());
    }

    void abreArquivoVazio()
    {
        gravaCartoes(caminho("VAZIO.TXT"), 0);
        abre("VAZIO.TXT");
        QCOMPARE(d->Informacoes(), QStringList{QStringLiteral("Arquivo de Cartão Aberto")});
        QCOMPARE(janela->windowTitle(), QStringLiteral("Cartões de Visita - VAZIO.TXT"));
        QCOMPARE(rotuloPagina(), QStringLiteral("Pág: 001 / 001"));
        QVERIFY(!habilitado(objeto::BotaoRetornaPagina));
        QVERIFY(!habilitado(objeto::BotaoAvancaPagina));
        QVERIFY(habilitado("Imprimir"));
        QVERIFY(habilitado("Cartao"));
        QVERIFY(habilitado(objeto::BotaoInsere));
        // ArquivoAberto is false once the open command has finished, as it is again after paging
        // in navegacao.
        QVERIFY(!sessao().ArquivoAberto());
        QVERIFY(!TCursor::EmAmpulheta());
    }

    // Opening never creates: only "Criar arquivo" does.
    void abreNomeNovoNaoCria()
    {
        // A missing name gives one error, no information message, and no file on disk.
        abre("NOVO.TXT");
        QVERIFY(!QFile::exists(caminho("NOVO.TXT")));
        QCOMPARE(d->Informacoes(), QStringList());
        QCOMPARE(d->Erros().size(), 1);
        QVERIFY(!habilitado("Cartao"));
    }

    void criaArquivo()
    {
        // "Criar arquivo" gets its path from the same queue that "Abrir Arquivo" uses.
        d->arquivosEscolhidos.enqueue(caminho("CRIADO.TXT"));
        QVERIFY(teste_janela::Aciona(*janela, "CriarArquivo"));
        QCOMPARE(d->Informacoes(), QStringList{QStringLiteral("Arquivo de Cartão Criado")});
        // A new file holds no cards, so its size is 0 bytes.
        QCOMPARE(QFileInfo(caminho("CRIADO.TXT")).size(), 0);
        QVERIFY(habilitado("Cartao"));
        QVERIFY(habilitado("Imprimir"));
        QCOMPARE(janela->windowTitle(), QStringLiteral("Cartões de Visita - CRIADO.TXT"));
    }

    // Create on an existing name opens the file as it is, as "Abrir Arquivo" does.
    void criaSobreArquivoExistenteAbre()
    {
        // Three cards, card 0 deleted; the bytes are kept so that the test can show the file was
        // not rewritten.
        gravaCartoes(caminho("EXISTE.TXT"), 3, {0});
        const QByteArray antes = apoio_comum::Conteudo(caminho("EXISTE.TXT"));
        d->arquivosEscolhidos.enqueue(caminho("EXISTE.TXT"));
        QVERIFY(teste_janela::Aciona(*janela, "CriarArquivo"));
        QCOMPARE(d->Informacoes(), QStringList{QStringLiteral("Arquivo de Cartão Aberto")});
        // The message is shown without the hourglass.
        QCOMPARE(d->mensagens.constFirst().ampulheta, false);
        QCOMPARE(apoio_comum::Conteudo(caminho("EXISTE.TXT")), antes);
        // Slot 3 shows the third card, "Nome 2".
        QCOMPARE(primeiraLinha(Slot(*janela, 3)), QStringLiteral("Nome 2"));
        QVERIFY(habilitado("Cartao"));
        QCOMPARE(rotuloPagina(), QStringLiteral("Pág: 001 / 001"));
        QCOMPARE(janela->windowTitle(), QStringLiteral("Cartões de Visita - EXISTE.TXT"));
        // Slot 1 holds the deleted card 0.
        QCOMPARE(sessao().SlotSelecionado(), 1);
        QVERIFY(habilitado(objeto::BotaoRecupera) && habilitado("Recuperar"));
        QVERIFY(!habilitado(objeto::BotaoAltera) && !habilitado("Atualizar"));
        QVERIFY(!TCursor::EmAmpulheta());
    }

    // With no file chosen, both maintenance commands report an error and touch nothing in the
    // folder; the only dialog that ran is the about box from building the window.
    void semArquivoEscolhido()
    {
        const QStringList antes = QDir(pasta->path()).entryList(QDir::Files);
        QVERIFY(teste_janela::Aciona(*janela, "Organiza"));
        QVERIFY(teste_janela::Aciona(*janela, "EliminaExcluidos"));
        // The test expects one error per command, two in all.
        QCOMPARE(d->Erros().size(), 2);
        QVERIFY(d->Erros().at(0).startsWith(QStringLiteral("Nenhum arquivo de cartões foi escolhido")));
        QCOMPARE(QDir(pasta->path()).entryList(QDir::Files), antes);
        QVERIFY(d->dialogosExecutados == QStringList{QStringLiteral("TCaixaSobre")});
    }

    void totalDePaginas()
    {
        // Cards -> page total: the pages the cards need, never an empty one
        // after the last card, and page 1 for an empty file.
        const QList<QPair<int, int>> casos = {{0, 1},  {1, 1},  {5, 1},        {6, 1},        {7, 2},
                                              {12, 2}, {13, 3}, {10000, 1667}, {10002, 1667}, {10003, 1668}};
        // Six cards a page: 7 cards need 2 pages, 13 need 3, 10002 = 6 * 1667 needs exactly 1667
        // and 10003 needs 1668; 0 cards still give page 1. A failure message names the card count.
        for (const auto &[cartoes, total] : casos)
            QVERIFY2(TPaginacao::TotalPaginas(cartoes) == total, qPrintable(QString::number(cartoes)));
        // Page numbers get leading zeros up to three digits, never fewer digits.
        QCOMPARE(TPaginacao::Rotulo(7, 42), QStringLiteral("Pág: 007 / 042"));
        // Four-digit numbers are shown whole, never cut to three.
        QCOMPARE(TPaginacao::Rotulo(1234, 1234), QStringLiteral("Pág: 1234 / 1234"));
    }

    // A file whose cards fill one page has no second page to turn to: the
    // page buttons are off; one card more gives page 2, and past it comes
    // the wrap-around question at once.
    void ultimaPaginaEADoUltimoCartao_data()
    {
        QTest::addColumn<int>("cartoes");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<bool>("botoes");
        QTest::newRow("0") << 0 << "Pág: 001 / 001" << false;
        QTest::newRow("1") << 1 << "Pág: 001 / 001" << false;
        QTest::newRow("5") << 5 << "Pág: 001 / 001" << false;
        QTest::newRow("6") << 6 << "Pág: 001 / 001" << false;
        QTest::newRow("7") << 7 << "Pág: 001 / 002" << true;
        QTest::newRow("12") << 12 << "Pág: 001 / 002" << true;
    }

    // Opens a file of `cartoes` cards, checks the label and both page buttons, and for two pages
    // goes to page 2 and then tries past it.
    void ultimaPaginaEADoUltimoCartao()
    {
        QFETCH(int, cartoes);
        QFETCH(QString, rotulo);
        QFETCH(bool, botoes);
        gravaCartoes(caminho("CARTOES.TXT"), cartoes);
        abre("CARTOES.TXT");
        QCOMPARE(rotuloPagina(), rotulo);
        QCOMPARE(habilitado(objeto::BotaoAvancaPagina), botoes);
        QCOMPARE(habilitado(objeto::BotaoRetornaPagina), botoes);
        if (!botoes)
            return;
        clica(objeto::BotaoAvancaPagina);
        QCOMPARE(rotuloPagina(), QStringLiteral("Pág: 002 / 002"));
        QCOMPARE(primeiraLinha(Slot(*janela, 1)), QStringLiteral("Nome 6"));
        // Page 2 starts at card 6, so slot cartoes - 6 holds the last card: with 12 cards slot 6
        // shows "Nome 11"; with 7 cards slot 1 shows "Nome 6".
        QCOMPARE(primeiraLinha(Slot(*janela, cartoes - 6)), QStringLiteral("Nome %1").arg(cartoes - 1));
        // The answer is queued before the click because the confirmation takes the next queued
        // answer; "Não" leaves the page as it was.
        d->respostasConfirmacao.enqueue(false);
        clica(objeto::BotaoAvancaPagina);
        QCOMPARE(d->Confirmacoes(), QStringList{QStringLiteral("Última página. Retorna ?")});
        QCOMPARE(rotuloPagina(), QStringLiteral("Pág: 002 / 002"));
    }

    // 6001 cards need 1001 pages (6000 / 6 = 1000, plus one for the last card), so page 1000 shows
    // four digits in both numbers.
    void paginaMilDigitos()
    {
        gravaCartoes(caminho("GRANDE.TXT"), 6001);
        abre("GRANDE.TXT");
        apoio_comum::IrParaPagina(*d, *janela, 1000);
        QCOMPARE(d->Erros(), QStringList());
        QCOMPARE(rotuloPagina(), QStringLiteral("Pág: 1000 / 1001"));
    }

    void navegacao_data()
    {
        QTest::addColumn<bool>("janelaAtiva");
        QTest::newRow("window shown and active") << true;
        QTest::newRow("window not shown") << false;
    }

    // Runs once with the window shown and active and once hidden, so paging must not depend on
    // focus.
    void navegacao()
    {
        QFETCH(bool, janelaAtiva);
        if (janelaAtiva) {
            janela->show();
            janela->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        }
        gravaCartoes(caminho("SETE.TXT"), 7);
        abre("SETE.TXT");
        QCOMPARE(rotuloPagina(), QStringLiteral("Pág: 001 / 002"));
        // Page 1 maps slot k to record k - 1 and shows card "Nome k-1".
        for (int k = 1; k <= 6; ++k) {
            QCOMPARE(QString::number(sessao().RegistroDoSlot(k)), QString::number(k - 1));
            QCOMPARE(primeiraLinha(Slot(*janela, k)), QStringLiteral("Nome %1").arg(k - 1));
        }
        // The open ends by giving slot 1 the focus.
        QCOMPARE(sessao().SlotSelecionado(), 1);
        QVERIFY(elevado(1));
        QVERIFY(habilitado(objeto::BotaoRetornaPagina));

        // Page 2 holds only record 6, in slot 1; slots 2 to 6 are empty.
        clica(objeto::BotaoAvancaPagina);
        QCOMPARE(rotuloPagina(), QStringLiteral("Pág: 002 / 002"));
        QCOMPARE(QString::number(sessao().RegistroDoSlot(1)), QStringLiteral("6"));
        for (int k = 2; k <= 6; ++k)
            QVERIFY(Slot(*janela, k)->toPlainText().isEmpty());
        QCOMPARE(sessao().SlotSelecionado(), 1);
        QVERIFY(!sessao().ArquivoAberto());

        // Past the last page: asked, and "Não" changes nothing.
        d->respostasConfirmacao.enqueue(false);
        clica(objeto::BotaoAvancaPagina);
        QCOMPARE(d->Confirmacoes().last(), QStringLiteral("Última página. Retorna ?"));
        QCOMPARE(sessao().Pagina(), 2);
        d->respostasConfirmacao.enqueue(true);
        clica(objeto::BotaoAvancaPagina);
        QCOMPARE(sessao().Pagina(), 1);
        // After the wrap, slot 6 holds record 5 again.
        QCOMPARE(QString::number(sessao().RegistroDoSlot(6)), QStringLiteral("5"));
        // Loading page 1 again: the last card loaded is the selected one.
        QCOMPARE(sessao().SlotSelecionado(), 6);
        QVERIFY(elevado(6));

        // On page 1, going back asks first; "Sim" wraps to the last page, and going back from
        // there needs no question.
        d->respostasConfirmacao.enqueue(true);
        clica(objeto::BotaoRetornaPagina);
        QCOMPARE(d->Confirmacoes().last(), QStringLiteral("Primeira página. Retorna ?"));
        QCOMPARE(rotuloPagina(), QStringLiteral("Pág: 002 / 002"));
        clica(objeto::BotaoRetornaPagina);
        QCOMPARE(rotuloPagina(), QStringLiteral("Pág: 001 / 002"));
    }

    void corESelecaoDeExcluidos()
    {
        // Nine cards with 1, 4 and 6 deleted: page 1 holds records 0 to 5, so slot 2 (record 1) is
        // deleted and slot 1 (record 0) is active.
        gravaCartoes(caminho("MISTO.TXT"), 9, {1, 4, 6});
        abre("MISTO.TXT");
        // Active cards are drawn in TEstilo::Marinho and deleted ones in TEstilo::Vinho.
        QCOMPARE(Slot(*janela, 1)->palette().color(QPalette::Text), TEstilo::Marinho);
        QCOMPARE(Slot(*janela, 2)->palette().color(QPalette::Text), TEstilo::Vinho);

        // Selecting a deleted card offers recover and turns off alter and "Remover".
        clicaSlot(2);
        QCOMPARE(sessao().SlotSelecionado(), 2);
        QVERIFY(habilitado(objeto::BotaoRecupera));
        QVERIFY(habilitado("Recuperar"));
        QVERIFY(!habilitado(objeto::BotaoAltera));
        QVERIFY(!habilitado("Remover"));

        // An active card offers alter and delete, never recover.
        clicaSlot(1);
        QVERIFY(!habilitado(objeto::BotaoRecupera));
        QVERIFY(habilitado(objeto::BotaoAltera));
        QVERIFY(habilitado("Atualizar"));
        QVERIFY(habilitado(objeto::BotaoExclui));

        // Page 2 holds record 6 (deleted) in slot 1, records 7 and 8 in slots 2 and 3.
        clica(objeto::BotaoAvancaPagina);
        QCOMPARE(Slot(*janela, 1)->palette().color(QPalette::Text), TEstilo::Vinho);
        clicaSlot(1);
        QVERIFY(habilitado(objeto::BotaoRecupera));
        // An empty slot offers none of the three commands.
        clicaSlot(5);
        QVERIFY(!habilitado(objeto::BotaoRecupera));
        QVERIFY(!habilitado(objeto::BotaoAltera));
        // A slot that showed a deleted card and was emptied offers no recover.
        clica(objeto::BotaoRetornaPagina);
        // Back on page 1, slot 5 holds record 4, which is deleted, so recover is on.
        clicaSlot(5);
        QVERIFY(habilitado(objeto::BotaoRecupera));
        clica(objeto::BotaoAvancaPagina); // page 2 of 2 holds three cards
        QCOMPARE(rotuloPagina(), QStringLiteral("Pág: 002 / 002"));
        QVERIFY(!habilitado(objeto::BotaoRecupera)); // its last card, active, is selected
        // On page 2 slot 5 is empty, though the same slot showed deleted record 4 on page 1.
        clicaSlot(5);
        QVERIFY(!habilitado(objeto::BotaoRecupera));
    }

    void fechaArquivoMantemNome()
    {
        janela->show(); // shortcuts need a shown, active window
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        gravaCartoes(caminho("A.TXT"), 2);
        abre("A.TXT");
        // Ctrl+F closes the file: the title and page label go back to the closed state while the
        // session keeps the path.
        QTest::keyClick(janela.get(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(janela->windowTitle(), QStringLiteral("Cartões de Visita"));
        QCOMPARE(rotuloPagina(), QStringLiteral("Pág: 000 / 000"));
        QVERIFY(Slot(*janela, 1)->toPlainText().isEmpty());
        QCOMPARE(sessao().Caminho(), caminho("A.TXT"));
        QVERIFY(!habilitado("Cartao"));
        // A shortcut of the disabled "Cartão" menu does nothing.
        QTest::keyClick(janela.get(), Qt::Key_N, Qt::ControlModifier);
        // Two cards at 224 bytes each give 448; an unchanged size shows that Ctrl+N inserted no
        // card.
        QCOMPARE(QFileInfo(caminho("A.TXT")).size(), 2 * 224);
        QVERIFY(!d->dialogosExecutados.contains(QStringLiteral("TEditorCartao")));
    }

    void sairFechaJanela()
    {
        // The window is shown first so that closing it can be seen through isVisible.
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
        clica(objeto::BotaoSaida);
        QVERIFY(!janela->isVisible());
    }

    void arquivoEmUsoPorOutro()
    {
        gravaCartoes(caminho("USO.TXT"), 2);
        // A second TArquivoRegistros keeps the file open, so the window's open has to wait for the
        // lock.
        TArquivoRegistros outro;
        outro.Vincula(caminho("USO.TXT"));
        outro.AbreOuCria();
        // Shortens the lock wait to 50 ms so that the open gives up quickly, then sets it to 1500
        // ms again before any check, so a failed check cannot leave the short wait for later
        // tests.
        TArquivoRegistros::DefineEsperaTrava(std::chrono::milliseconds(50));
        abre("USO.TXT");
        TArquivoRegistros::DefineEsperaTrava(std::chrono::milliseconds(1500));
        QCOMPARE(d->Erros(), QStringList{QStringLiteral("O arquivo USO.TXT está sendo gravado por outra janela ou "
                                                        "outro programa. Espere que termine e tente de novo")});
        // The file is left as it was: two cards, 448 bytes.
        QCOMPARE(QFileInfo(caminho("USO.TXT")).size(), 2 * 224);
        // Releases the file held by the second object before the test ends.
        outro.Fecha();
    }
};

// Creates a full QApplication, as the window and its widgets need.
QTEST_MAIN(TstJanelaAlbum)
#include "tst_janela_album.moc"
