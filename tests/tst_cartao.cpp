/*
 * Tests `TJanelaAlbum` through its own actions and buttons, with `TDialogosTeste` answering every
 * dialog. `init` builds a fresh temporary folder, window and card editor for each test. Tests
 * write card files with `gravaCartoes`, queue the chosen path in `d`, and open it through the real
 * Abrir Arquivo action. They then check the title, page label, slot texts, the selected slot and
 * which commands are enabled. Confirmation answers are queued in `d` before the click that asks,
 * and messages shown are read back from `d`. `cleanup` releases the editor, then the window, then
 * the dialog guard, and resets the cursor.
 */
#include "widgets/TEstilo.h"
#include "dialogs/TEditorCartao.h"
#include "window/TJanelaAlbum.h"
#include "support/Apoio.h"
#include "support/TDialogosTeste.h"

#include "widgets/TCursor.h"
#include "storage/TCartao.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// `quantos` cards "Nome 0", "Nome 1", ..., those in `excluidos` marked.
void gravaCartoes(const QString &caminho, int quantos, const QList<int> &excluidos = {})
{
    QList<TCartao> cartoes;
    for (int i = 0; i < quantos; ++i) {
        TCartao c = apoio_comum::CartaoSimples(i, QStringLiteral("Nome %1").arg(i), excluidos.contains(i) ? 1 : 0);
        // Each card also gets phone "555-i", so a record carries more than its name.
        c.Telef.DefineTexto(QStringLiteral("555-%1").arg(i));
        cartoes << c;
    }
    apoio_comum::Grava(caminho, cartoes);
}

QString primeiraLinha(const QPlainTextEdit *memo)
{
    // `section` returns the text before the first newline: the whole text if there is none, and an
    // empty string for an empty slot.
    return memo->toPlainText().section(u'\n', 0, 0);
}
} // namespace

class TstCartao : public QObject
{
    Q_OBJECT

    TDialogosTeste *d = nullptr;
    // Held in an optional so that `init` can emplace a new guard and `cleanup` can release it.
    // While it exists, the window's dialogs go to `d`.
    std::optional<TDialogosTeste::Guarda> guarda;
    std::unique_ptr<TJanelaAlbum> janela;
    std::unique_ptr<TEditorCartao> cadastro;
    std::unique_ptr<QTemporaryDir> pasta;

    // Opens `nome` through the real "Abrir Arquivo" command.
    void abre(const QString &nome)
    {
        // The queued path is what the test dialog returns when the action asks which file to open.
        d->arquivosEscolhidos.enqueue(pasta->filePath(nome));
        janela->AbrirArquivo->trigger();
    }
    QString caminho(const QString &nome) const { return pasta->filePath(nome); }
    // Slots count from 1, while `Cartoes` counts from 0. The selected slot is the one with a
    // raised frame, as the checks after opening show.
    bool elevado(int slot) const { return janela->Cartoes[slot - 1]->frameShadow() == QFrame::Raised; }

private slots:
    void init()
    {
        // The guard is installed before the window is built, because building the window already
        // runs the about box.
        guarda.emplace(TDialogosTeste::Instala(d));
        pasta = std::make_unique<QTemporaryDir>();
        janela = std::make_unique<TJanelaAlbum>();
        cadastro = std::make_unique<TEditorCartao>(janela.get());
    }

    void cleanup()
    {
        // Objects are released in the reverse of their creation. `TCursor::Padrao` clears any
        // hourglass, so `EmAmpulheta` in the next test starts from the normal cursor.
        cadastro.reset();
        janela.reset();
        guarda.reset();
        TCursor::Padrao();
    }

    void inicioMostraSobreAntesDaJanela()
    {
        // `cleanup` drops the window from `init`, and a fresh guard follows. The window built
        // below is then the only one whose dialogs are recorded.
        cleanup();
        guarda.emplace(TDialogosTeste::Instala(d));
        bool janelaVisivel = true;
        d->executores.insert(QStringLiteral("TCaixaSobre"), [&](QDialog &) {
            // Read while the about box is running: the window global must be null or not yet
            // visible.
            janelaVisivel = F_Cartao && F_Cartao->isVisible();
            return int(QDialog::Accepted);
        });
        janela = std::make_unique<TJanelaAlbum>();
        // Building the window runs the about box exactly once before the constructor returns.
        QCOMPARE(d->dialogosExecutados, QStringList{QStringLiteral("TCaixaSobre")});
        QVERIFY(!janelaVisivel);
    }

    void estadoFechado()
    {
        QCOMPARE(janela->windowTitle(), QStringLiteral("Cartões de Visita"));
        QCOMPARE(janela->LabPag->text(), QStringLiteral("Pág: 000 / 000"));
        QVERIFY(!janela->Imprimir->isEnabled());
        QVERIFY(!janela->Cartao->isEnabled());
        for (QToolButton *b : {janela->ButInsere, janela->ButAltera, janela->ButExclui, janela->ButRecuperar,
                               janela->ButRetPag, janela->ButAvanPag})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(janela->ButSaida->isEnabled());
        QVERIFY(janela->Manutencao->isEnabled());
        for (QAction *a : {janela->CriarArquivo, janela->AbrirArquivo, janela->FechaArquivo,
                           janela->ConfigurarImpressora, janela->Sair, janela->Organiza, janela->EliminaExcluidos})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        // With no file open, all six position labels show "-1".
        for (int k = 0; k < 6; ++k)
            QCOMPARE(janela->Pos[k]->text(), QStringLiteral("-1"));
        QVERIFY(elevado(1));
        QVERIFY(!TCursor::EmAmpulheta());
    }

    void abreArquivoVazio()
    {
        // With zero cards the page label reads 1 of 1 and inserting is offered, while both page
        // buttons stay disabled.
        gravaCartoes(caminho("VAZIO.TXT"), 0);
        abre("VAZIO.TXT");
        QCOMPARE(d->Informacoes(), QStringList{QStringLiteral("Arquivo de Cartão Aberto")});
        QCOMPARE(janela->windowTitle(), QStringLiteral("Cartões de Visita - VAZIO.TXT"));
        QCOMPARE(janela->LabPag->text(), QStringLiteral("Pág: 001 / 001"));
        QVERIFY(!janela->ButRetPag->isEnabled());
        QVERIFY(!janela->ButAvanPag->isEnabled());
        QVERIFY(janela->Imprimir->isEnabled());
        QVERIFY(janela->Cartao->isEnabled());
        QVERIFY(janela->ButInsere->isEnabled());
        // After loading the page the record file is no longer held open.
        QVERIFY(!janela->ArqCartoes.Aberto());
        QVERIFY(!TCursor::EmAmpulheta());
    }

    void abreNomeNovoCriaVazio()
    {
        // A name that does not exist is created as an empty file and reported as opened.
        abre("NOVO.TXT");
        QVERIFY(QFile::exists(caminho("NOVO.TXT")));
        QCOMPARE(QFileInfo(caminho("NOVO.TXT")).size(), 0);
        QCOMPARE(d->Informacoes(), QStringList{QStringLiteral("Arquivo de Cartão Aberto")});
    }

    void criaArquivo()
    {
        d->arquivosEscolhidos.enqueue(caminho("CRIADO.TXT"));
        janela->CriarArquivo->trigger();
        QCOMPARE(d->Informacoes(), QStringList{QStringLiteral("Arquivo de Cartão Criado")});
        QCOMPARE(QFileInfo(caminho("CRIADO.TXT")).size(), 0);
        QVERIFY(janela->Cartao->isEnabled());
        QVERIFY(janela->Imprimir->isEnabled());
        QCOMPARE(janela->windowTitle(), QStringLiteral("Cartões de Visita - CRIADO.TXT"));
    }

    // Create on an existing name opens the file as it is, as "Abrir Arquivo" does.
    void criaSobreArquivoExistenteAbre()
    {
        // Three cards, with card 0 marked deleted.
        gravaCartoes(caminho("EXISTE.TXT"), 3, {0});
        const QByteArray antes = apoio_comum::Conteudo(caminho("EXISTE.TXT"));
        d->arquivosEscolhidos.enqueue(caminho("EXISTE.TXT"));
        janela->CriarArquivo->trigger();
        QCOMPARE(d->Informacoes(), QStringList{QStringLiteral("Arquivo de Cartão Aberto")});
        // The message is shown without the hourglass cursor.
        QCOMPARE(d->mensagens.constFirst().ampulheta, false);
        // The bytes are unchanged, so creating over an existing file did not truncate it.
        QCOMPARE(apoio_comum::Conteudo(caminho("EXISTE.TXT")), antes);
        QCOMPARE(primeiraLinha(janela->Cartoes[2]), QStringLiteral("Nome 2"));
        QVERIFY(janela->Cartao->isEnabled());
        QCOMPARE(janela->LabPag->text(), QStringLiteral("Pág: 001 / 001"));
        QCOMPARE(janela->windowTitle(), QStringLiteral("Cartões de Visita - EXISTE.TXT"));
        // Slot 1 holds the deleted card 0.
        QCOMPARE(janela->CartaoAtual, 1);
        QVERIFY(janela->ButRecuperar->isEnabled() && janela->Recuperar->isEnabled());
        QVERIFY(!janela->ButAltera->isEnabled() && !janela->Atualizar->isEnabled());
        QVERIFY(!TCursor::EmAmpulheta());
    }

    void semArquivoEscolhido()
    {
        // The folder listing is taken first, to show that both maintenance commands write nothing
        // when no file has been chosen.
        const QStringList antes = QDir(pasta->path()).entryList(QDir::Files);
        janela->Organiza->trigger();
        janela->EliminaExcluidos->trigger();
        // Each of the two commands reports its own error.
        QCOMPARE(d->Erros().size(), 2);
        QVERIFY(d->Erros().at(0).startsWith(QStringLiteral("Nenhum arquivo de cartões foi escolhido")));
        QCOMPARE(QDir(pasta->path()).entryList(QDir::Files), antes);
        // The only dialog run is the about box from building the window.
        QVERIFY(d->dialogosExecutados == QStringList{QStringLiteral("TCaixaSobre")});
    }

    void totalDePaginas()
    {
        // Cards -> page total, from the album's table.
        const QList<QPair<int, int>> faixas = {{0, 1}, {3, 1}, {4, 2}, {8, 2}, {9, 3}, {15, 3}, {16, 4}, {20, 4},
                                               {21, 5}, {27, 5}, {28, 6}, {32, 6}, {33, 7}, {39, 7}, {40, 8},
                                               {44, 8}, {45, 9}, {51, 9}, {52, 10}, {56, 10}, {57, 11}, {60, 11}};
        // `PaginasExtra(n) + 1` is the page total. Per the table, 0 to 3 cards give 1 page, 4 give
        // 2, 9 give 3 and 60 give 11.
        for (const auto &[cartoes, total] : faixas)
            QVERIFY2(TJanelaAlbum::PaginasExtra(cartoes) + 1 == total, qPrintable(QString::number(cartoes)));
        // Pads to three digits; longer numbers are kept as they are.
        QCOMPARE(TJanelaAlbum::ZerosAEsquerda(QStringLiteral("7")), QStringLiteral("007"));
        QCOMPARE(TJanelaAlbum::ZerosAEsquerda(QStringLiteral("42")), QStringLiteral("042"));
        QCOMPARE(TJanelaAlbum::ZerosAEsquerda(QStringLiteral("1234")), QStringLiteral("1234"));
    }

    void paginaMilDigitos()
    {
        // 6000 cards give 1001 pages, so page 1000 needs four digits and the label shows it
        // unpadded.
        gravaCartoes(caminho("GRANDE.TXT"), 6000);
        abre("GRANDE.TXT");
        // The test opens the records itself around the direct `MostraPagina` call and closes them
        // afterwards.
        janela->AbreCartoes();
        janela->MostraPagina(1000);
        janela->ArqCartoes.Fecha();
        QCOMPARE(janela->LabPag->text(), QStringLiteral("Pág: 1000 / 1001"));
    }

    void navegacao_data()
    {
        QTest::addColumn<bool>("janelaAtiva");
        QTest::newRow("window shown and active") << true;
        QTest::newRow("window not shown") << false;
    }

    void navegacao()
    {
        QFETCH(bool, janelaAtiva);
        // The same checks run once with the window shown and active, and once without showing it.
        if (janelaAtiva) {
            janela->show();
            janela->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        }
        gravaCartoes(caminho("SETE.TXT"), 7);
        abre("SETE.TXT");
        // Seven cards give two pages. Slots 1 to 6 show records 0 to 5, and the position labels
        // show those record numbers.
        QCOMPARE(janela->LabPag->text(), QStringLiteral("Pág: 001 / 002"));
        for (int k = 1; k <= 6; ++k) {
            QCOMPARE(janela->Pos[k - 1]->text(), QString::number(k - 1));
            QCOMPARE(primeiraLinha(janela->Cartoes[k - 1]), QStringLiteral("Nome %1").arg(k - 1));
        }
        // The open ends by giving slot 1 the focus.
        QCOMPARE(janela->CartaoAtual, 1);
        QVERIFY(elevado(1));
        QVERIFY(janela->ButRetPag->isEnabled());

        // Page 2 holds only record 6, in slot 1; slots 2 to 6 are empty.
        QTest::mouseClick(janela->ButAvanPag, Qt::LeftButton);
        QCOMPARE(janela->LabPag->text(), QStringLiteral("Pág: 002 / 002"));
        QCOMPARE(janela->Pos[0]->text(), QStringLiteral("6"));
        for (int k = 2; k <= 6; ++k)
            QVERIFY(janela->Cartoes[k - 1]->toPlainText().isEmpty());
        QCOMPARE(janela->CartaoAtual, 1);
        QVERIFY(!janela->ArqCartoes.Aberto());

        // Past the last page: asked, and "Não" changes nothing.
        d->respostasConfirmacao.enqueue(false);
        QTest::mouseClick(janela->ButAvanPag, Qt::LeftButton);
        QCOMPARE(d->Confirmacoes().last(), QStringLiteral("Última página. Retorna ?"));
        QCOMPARE(janela->PagAtual, 2);
        // Answering yes past the last page wraps to page 1.
        d->respostasConfirmacao.enqueue(true);
        QTest::mouseClick(janela->ButAvanPag, Qt::LeftButton);
        QCOMPARE(janela->PagAtual, 1);
        QCOMPARE(janela->Pos[5]->text(), QStringLiteral("5"));
        // Loading page 1 again: the last card loaded is the selected one.
        QCOMPARE(janela->CartaoAtual, 6);
        QVERIFY(elevado(6));

        // On page 1, going back asks, and yes wraps to the last page.
        d->respostasConfirmacao.enqueue(true);
        QTest::mouseClick(janela->ButRetPag, Qt::LeftButton);
        QCOMPARE(d->Confirmacoes().last(), QStringLiteral("Primeira página. Retorna ?"));
        QCOMPARE(janela->LabPag->text(), QStringLiteral("Pág: 002 / 002"));
        // No answer is queued here, since stepping back from page 2 to page 1 asks nothing.
        QTest::mouseClick(janela->ButRetPag, Qt::LeftButton);
        QCOMPARE(janela->LabPag->text(), QStringLiteral("Pág: 001 / 002"));
    }

    void paginaVaziaMantemSlotSemComandos()
    {
        gravaCartoes(caminho("QUATRO.TXT"), 4);
        abre("QUATRO.TXT");
        QCOMPARE(janela->LabPag->text(), QStringLiteral("Pág: 001 / 002"));
        // Slot 3 is selected, and the selection stays on slot 3 even though page 2 leaves it
        // empty.
        QTest::mouseClick(janela->Cartoes[2], Qt::LeftButton);
        QCOMPARE(janela->CartaoAtual, 3);
        QTest::mouseClick(janela->ButAvanPag, Qt::LeftButton);
        QCOMPARE(janela->LabPag->text(), QStringLiteral("Pág: 002 / 002"));
        QCOMPARE(janela->CartaoAtual, 3);
        QVERIFY(elevado(3));
        // The slot is empty now: it offers none of the three commands.
        QVERIFY(!janela->ButAltera->isEnabled() && !janela->Atualizar->isEnabled());
        QVERIFY(!janela->ButRecuperar->isEnabled() && !janela->Recuperar->isEnabled());
    }

    void corESelecaoDeExcluidos()
    {
        gravaCartoes(caminho("MISTO.TXT"), 9, {1, 6});
        abre("MISTO.TXT");
        // An active card is drawn in `TEstilo::Marinho` and a deleted one in `TEstilo::Vinho`.
        QCOMPARE(janela->Cartoes[0]->palette().color(QPalette::Text), TEstilo::Marinho);
        QCOMPARE(janela->Cartoes[1]->palette().color(QPalette::Text), TEstilo::Vinho);

        QTest::mouseClick(janela->Cartoes[1], Qt::LeftButton);
        QCOMPARE(janela->CartaoAtual, 2);
        QVERIFY(janela->ButRecuperar->isEnabled());
        QVERIFY(janela->Recuperar->isEnabled());
        QVERIFY(!janela->ButAltera->isEnabled());
        // With a deleted card selected, only recover is offered; alter and remove are disabled.
        QVERIFY(!janela->Remover->isEnabled());

        QTest::mouseClick(janela->Cartoes[0], Qt::LeftButton);
        QVERIFY(!janela->ButRecuperar->isEnabled());
        QVERIFY(janela->ButAltera->isEnabled());
        QVERIFY(janela->Atualizar->isEnabled());
        QVERIFY(janela->ButExclui->isEnabled());

        // Page 2 holds record 6 (deleted) in slot 1, records 7 and 8 in slots 2 and 3.
        QTest::mouseClick(janela->ButAvanPag, Qt::LeftButton);
        QCOMPARE(janela->Cartoes[0]->palette().color(QPalette::Text), TEstilo::Vinho);
        QTest::mouseClick(janela->Cartoes[0], Qt::LeftButton);
        QVERIFY(janela->ButRecuperar->isEnabled());
        // An empty slot offers none of the three commands.
        QTest::mouseClick(janela->Cartoes[4], Qt::LeftButton);
        QVERIFY(!janela->ButRecuperar->isEnabled());
        QVERIFY(!janela->ButAltera->isEnabled());
        // A slot that showed a deleted card and was emptied offers no recover.
        QTest::mouseClick(janela->Cartoes[0], Qt::LeftButton);
        // Nine cards fill pages 1 and 2 (3 cards on page 2), and page 3 holds none.
        QTest::mouseClick(janela->ButAvanPag, Qt::LeftButton); // page 3 of 3 is empty
        QCOMPARE(janela->LabPag->text(), QStringLiteral("Pág: 003 / 003"));
        QVERIFY(!janela->ButRecuperar->isEnabled()); // the selected slot is empty now
        // Moving the selection away and back does not bring recover back for the emptied slot.
        QTest::mouseClick(janela->Cartoes[1], Qt::LeftButton);
        QTest::mouseClick(janela->Cartoes[0], Qt::LeftButton);
        QVERIFY(!janela->ButRecuperar->isEnabled());
    }

    void fechaArquivoMantemNome()
    {
        janela->show(); // shortcuts need a shown, active window
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        gravaCartoes(caminho("A.TXT"), 2);
        abre("A.TXT");
        // Ctrl+F closes the file.
        QTest::keyClick(janela.get(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(janela->windowTitle(), QStringLiteral("Cartões de Visita"));
        QCOMPARE(janela->LabPag->text(), QStringLiteral("Pág: 000 / 000"));
        QVERIFY(janela->Cartoes[0]->toPlainText().isEmpty());
        // The file name survives closing.
        QCOMPARE(janela->NomeArquivo, caminho("A.TXT"));
        QVERIFY(!janela->Cartao->isEnabled());
        // A shortcut of the disabled "Cartão" menu does nothing.
        QTest::keyClick(janela.get(), Qt::Key_N, Qt::ControlModifier);
        // The file is still two records of 224 bytes, so Ctrl+N wrote nothing.
        QCOMPARE(QFileInfo(caminho("A.TXT")).size(), 2 * 224);
        QVERIFY(!d->dialogosExecutados.contains(QStringLiteral("TEditorCartao")));
    }

    void sairFechaJanela()
    {
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
        // The Saída button hides the window.
        QTest::mouseClick(janela->ButSaida, Qt::LeftButton);
        QVERIFY(!janela->isVisible());
    }

    void arquivoEmUsoPorOutro()
    {
        gravaCartoes(caminho("USO.TXT"), 2);
        // A second record file holds the same file open, so the window's open reports "File access
        // denied" and leaves the file at its original size.
        TArquivoRegistros outro;
        outro.Vincula(caminho("USO.TXT"));
        outro.AbreOuCria();
        abre("USO.TXT");
        QCOMPARE(d->Erros(), QStringList{QStringLiteral("File access denied")});
        QCOMPARE(QFileInfo(caminho("USO.TXT")).size(), 2 * 224);
        outro.Fecha();
    }
};

// Creates the application and runs each private slot. The moc include is needed because the class
// with `Q_OBJECT` is defined in this .cpp file.
QTEST_MAIN(TstCartao)
#include "tst_cartao.moc"
