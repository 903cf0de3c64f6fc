// SPDX-License-Identifier: GPL-3.0-or-later
// The "Exportar..." and "Importar..." commands as the user meets them: the
// menu items and their enabling, the dialogs in order, the question before
// a file is replaced, the summary, Cancel, bad files, and the page shown.

#include "widgets/NomesObjetos.h"
#include "widgets/TProgresso.h"
#include "dialogs/TDialogoExporta.h"
#include "dialogs/TDialogoResumoImportacao.h"
#include "support/Apoio.h"
#include "support/TesteJanela.h"

#include <QAbstractButton>
#include <QAction>
#include <QRadioButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

using apoio_comum::CartaoSimples;
using apoio_comum::Clica;
using apoio_comum::JanelaComArquivo;
using teste_janela::Aciona;
using teste_janela::Widget;

namespace {

// Builds a fixture path by joining the CARTOES_SOURCE_DIR environment variable with
// tests/data/troca and the file name. The import tests read their sample vCard and CSV files from
// there.
QString Dados(const QString &nome)
{
    return qEnvironmentVariable("CARTOES_SOURCE_DIR") + QStringLiteral("/tests/data/troca/") + nome;
}

// Ten cards numbered 0 to 9 and named "Pessoa i". Only index 3 gets 1 as the third argument. The
// export tests expect that card to be missing from a plain export (nine cards, no "Pessoa 3") but
// offered once "IncluiExcluidos" is ticked.
QList<TCartao> Dez()
{
    QList<TCartao> cartoes;
    for (int i = 0; i < 10; ++i)
        cartoes << CartaoSimples(i, QStringLiteral("Pessoa %1").arg(i), i == 3 ? 1 : 0);
    return cartoes;
}

} // namespace

class TstImportaComandos : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and every data row. It clears the cancel hook, because the
    // hooks set below capture locals of their test by reference and must not be called by a later
    // test.
    void cleanup() { TProgresso::DefineCancelamentoTeste({}); }

    void itensDoMenu();
    void exportaComPerguntaAntesDeSubstituir();
    void exportaCartoesEscolhidos();
    void importaEMostraAPagina();
    void importaCancelado_data();
    void importaCancelado();
    void importaArquivoRuim();
    void importaLinhaEnormeCancelada();
    void exportaTeclasDistintas();
    void exportaPropoeONome();
    void contagemSegueAsDuplicatas_data();
    void contagemSegueAsDuplicatas();
};

void TstImportaComandos::itensDoMenu()
{
    JanelaComArquivo a;
    // Both actions are looked up by object name. They must be disabled with no card file, enabled
    // once Abre loads one, and disabled again after FechaArquivo.
    QAction *exportar = Widget<QAction>(a.janela, "Exportar");
    QAction *importar = Widget<QAction>(a.janela, "Importar");
    QVERIFY(exportar && importar);
    QCOMPARE(exportar->text(), QStringLiteral("&Exportar..."));
    QVERIFY(!exportar->isEnabled() && !importar->isEnabled());
    a.Abre({CartaoSimples(0, QStringLiteral("Ana"))});
    QVERIFY(exportar->isEnabled() && importar->isEnabled());
    // Accelerator letters stay unique within the menu.
    QSet<QChar> letras;
    auto *menuArquivo = Widget<QMenu>(a.janela, "Arquivo");
    QVERIFY(menuArquivo);
    // Separators and items without '&' are skipped. For every other item, the lowercased character
    // after '&' must not already be in the set. The failure message names the clashing item's
    // text.
    for (QAction *acao : menuArquivo->actions()) {
        const QString texto = acao->text();
        const qsizetype e = texto.indexOf(u'&');
        if (acao->isSeparator() || e < 0)
            continue;
        QVERIFY2(!letras.contains(texto.at(e + 1).toLower()), qPrintable(texto));
        letras.insert(texto.at(e + 1).toLower());
    }
    QVERIFY(Aciona(a.janela, "FechaArquivo"));
    QVERIFY(!exportar->isEnabled() && !importar->isEnabled());
}

// Export over an existing file. The executor stands in for the export dialog: it picks CSV with a
// comma separator and presses OK. The queued name answers the save dialog. Each Aciona takes one
// name and one confirmation answer from the queues, so both are enqueued again before the second
// run.
void TstImportaComandos::exportaComPerguntaAntesDeSubstituir()
{
    JanelaComArquivo a;
    a.Abre(Dez());
    const QString destino = a.pasta.filePath(QStringLiteral("contatos.csv"));
    QFile existente(destino);
    QVERIFY(existente.open(QIODevice::WriteOnly));
    existente.write("antigo");
    existente.close();
    a.d->executores[QStringLiteral("TDialogoExporta")] = [](QDialog &dlg) {
        Clica(dlg, "FormatoCsv");
        Clica(dlg, "SeparadorVirgula");
        Clica(dlg, "BotaoOk");
        return dlg.result();
    };
    // "Não": the old file stays.
    a.d->arquivosEscolhidos.enqueue(destino);
    a.d->respostasConfirmacao.enqueue(false);
    QVERIFY(Aciona(a.janela, "Exportar"));
    // The question names only the file, not its folder. The save dialog offers just the CSV filter
    // because CSV was picked in the export dialog.
    QCOMPARE(a.d->Confirmacoes(), QStringList{QStringLiteral("O arquivo contatos.csv já existe. Substitui ?")});
    QCOMPARE(a.d->filtrosExportacao, QStringList{QStringLiteral("CSV (*.csv)")});
    QCOMPARE(apoio_comum::Conteudo(destino), QByteArray("antigo"));
    // "Sim": replaced by the nine active cards.
    a.d->arquivosEscolhidos.enqueue(destino);
    a.d->respostasConfirmacao.enqueue(true);
    QVERIFY(Aciona(a.janela, "Exportar"));
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(a.d->Informacoes().constLast(), QStringLiteral("9 cartões exportados"));
    const QByteArray csv = apoio_comum::Conteudo(destino);
    QVERIFY(csv.startsWith("\xEF\xBB\xBFNome,Endereço 1,"));
    // Ten CRLF line ends make one header line plus nine card rows, since card 3 is left out.
    QCOMPARE(csv.count("\r\n"), 10);
    QVERIFY(!csv.contains("Pessoa 3"));
    // After the export, the session must report ArquivoAberto as false, the same state the import
    // tests check at their end.
    QVERIFY(!a.Sessao().ArquivoAberto());
}

void TstImportaComandos::exportaCartoesEscolhidos()
{
    JanelaComArquivo a;
    a.Abre(Dez());
    // Picking "EscolhidosNaLista" makes the command open a second dialog, TEscolhaCartoes, for
    // choosing cards. "IncluiExcluidos" makes card 3 available there.
    a.d->executores[QStringLiteral("TDialogoExporta")] = [](QDialog &dlg) {
        Clica(dlg, "EscolhidosNaLista");
        Clica(dlg, "IncluiExcluidos");
        Clica(dlg, "BotaoOk");
        return dlg.result();
    };
    QStringList listados;
    a.d->executores[QStringLiteral("TEscolhaCartoes")] = [&](QDialog &dlg) {
        auto *rotulo = dlg.findChild<QLabel *>(QStringLiteral("RotuloEscolhidos"));
        auto *disponiveis = dlg.findChild<QListView *>(QStringLiteral("ListaDisponiveis"));
        auto *inclui = dlg.findChild<QToolButton *>(QStringLiteral("BotaoInclui"));
        auto *ok = dlg.findChild<QPushButton *>(QStringLiteral("BotaoOk"));
        // On failure, QVERIFY returns from the function it sits in. Wrapping the checks in a void
        // lambda that is called at once lets them stop early while the executor itself still
        // returns an int.
        [&] {
            QVERIFY2(rotulo, "RotuloEscolhidos");
            QVERIFY2(disponiveis, "ListaDisponiveis");
            QVERIFY2(inclui, "BotaoInclui");
            QVERIFY2(ok, "BotaoOk");
            listados << dlg.windowTitle() << rotulo->text();
            // The cards listed sorted by name; two chosen, deleted one first.
            QAbstractItemModel *itens = disponiveis->model();
            for (int i = 0; i < itens->rowCount(); ++i)
                listados << itens->index(i, 0).data().toString();
            // Row 3 and then row 0 are selected and added one at a time, with the selection
            // cleared in between. The export follows the order of inclusion, so the vCard has
            // "Pessoa 3" before "Pessoa 0".
            disponiveis->selectionModel()->select(itens->index(3, 0), QItemSelectionModel::Select);
            inclui->click();
            disponiveis->selectionModel()->clearSelection();
            disponiveis->selectionModel()->select(itens->index(0, 0), QItemSelectionModel::Select);
            inclui->click();
            apoio_comum::Clica(dlg, "BotaoOk");
        }();
        return dlg.result();
    };
    const QString destino = a.pasta.filePath(QStringLiteral("escolhidos.vcf"));
    a.d->arquivosEscolhidos.enqueue(destino);
    QVERIFY(Aciona(a.janela, "Exportar"));
    QCOMPARE(a.d->Erros(), QStringList());
    // listados holds the window title, the label text and then every listed row. Only the first
    // row is compared; it shows the card's number in braces after the name.
    QCOMPARE(listados.mid(0, 3),
             (QStringList{QStringLiteral("Exporta Cartões"), QStringLiteral("Cartões para Exportar:"),
                          QStringLiteral("Pessoa 0 {0}")}));
    const QByteArray vcf = apoio_comum::Conteudo(destino);
    QCOMPARE(vcf.count("BEGIN:VCARD"), 2);
    QVERIFY(vcf.indexOf("FN:Pessoa 3") < vcf.indexOf("FN:Pessoa 0"));
    // Exporting chosen cards must not leave a CARTOES.BAK beside the card file.
    QVERIFY(!QFile::exists(a.pasta.filePath(QStringLiteral("CARTOES.BAK"))));
}

void TstImportaComandos::importaEMostraAPagina()
{
    JanelaComArquivo a;
    a.Abre(Dez());
    QString resumo;
    // The executor copies the summary text and accepts, so the import goes ahead and writes the
    // two cards from the fixture.
    a.d->executores[QStringLiteral("TDialogoResumoImportacao")] = [&](QDialog &dlg) {
        [&] {
            auto *texto = dlg.findChild<QPlainTextEdit *>(QStringLiteral("Resumo"));
            QVERIFY2(texto, "Resumo");
            resumo = texto->toPlainText();
        }();
        return int(QDialog::Accepted);
    };
    a.d->arquivosEscolhidos.enqueue(Dados(QStringLiteral("vcard30_foto_grupos.vcf")));
    QVERIFY(Aciona(a.janela, "Importar"));
    QCOMPARE(a.d->Erros(), QStringList());
    // The summary opens with the count, then the number of transliterated cards, then each changed
    // name with an arrow. Further down, it lists fields that go to "outro telefone", with the
    // card's name in parentheses.
    QVERIFY2(resumo.startsWith(QStringLiteral("2 cartões serão importados.\n"
                                              "Cartões com texto transliterado para letras latinas: 2\n"
                                              "    Łukasz Nowak → Lukasz Nowak\n")),
             qPrintable(resumo));
    QVERIFY(resumo.contains(QStringLiteral("    outro telefone: 1 (Dmitrij Ivanov)")));
    // The records after the first ten are the imported ones. They are numbered 10 and 11, after
    // the existing 0 to 9, and carry the transliterated names.
    QCOMPARE(apoio_comum::Resumo(a.Caminho()).mid(10),
             (QStringList{QStringLiteral("10:Lukasz Nowak:0"), QStringLiteral("11:Dmitrij Ivanov:0")}));
    // Record 10 is on page 2, the last.
    QCOMPARE(a.Sessao().Pagina(), 2);
    // The page label uses three-digit numbers, current over total.
    QCOMPARE(Widget<QLabel>(a.janela, objeto::RotuloPaginaAtual)->text(), QStringLiteral("Pág: 002 / 002"));
    // Slot 1 of page 2 holds "Pessoa 6". The loop then checks that some slot on the page shows
    // "Lukasz Nowak", the imported record 10.
    QVERIFY(teste_janela::Slot(a.janela, 1)->toPlainText().startsWith(QStringLiteral("Pessoa 6")));
    bool mostrado = false;
    for (int k = 1; k <= teste_janela::Slots; ++k)
        mostrado = mostrado
                   || teste_janela::Slot(a.janela, k)->toPlainText().startsWith(QStringLiteral("Lukasz Nowak"));
    QVERIFY(mostrado);
    QVERIFY(!a.Sessao().ArquivoAberto());
}

// Each row cancels the import at a different point: by rejecting the summary, during reading, or
// during writing.
void TstImportaComandos::importaCancelado_data()
{
    QTest::addColumn<QString>("onde");
    QTest::newRow("no resumo") << "resumo";
    QTest::newRow("lendo") << "lendo";
    QTest::newRow("gravando") << "gravando";
}

void TstImportaComandos::importaCancelado()
{
    QFETCH(QString, onde);
    JanelaComArquivo a;
    a.Abre(Dez());
    const QByteArray antes = apoio_comum::Conteudo(a.Caminho());
    int chamadas = 0;
    // Reading this small file reports once; writing reports from its first card.
    TProgresso::DefineCancelamentoTeste([&](qint64) {
        ++chamadas;
        return (onde == QLatin1String("lendo") && chamadas == 1)
               || (onde == QLatin1String("gravando") && chamadas == 2);
    });
    bool resumoMostrado = false;
    a.d->executores[QStringLiteral("TDialogoResumoImportacao")] = [&](QDialog &) {
        resumoMostrado = true;
        return int(onde == QLatin1String("resumo") ? QDialog::Rejected : QDialog::Accepted);
    };
    a.d->arquivosEscolhidos.enqueue(Dados(QStringLiteral("google.csv")));
    QVERIFY(Aciona(a.janela, "Importar"));
    QCOMPARE(a.d->Erros(), QStringList());
    // The summary is shown unless reading was cancelled. In every row the card file stays byte for
    // byte the same, and the folder holds only CARTOES.TXT, so the import leaves no other file
    // behind.
    QCOMPARE(resumoMostrado, onde != QLatin1String("lendo"));
    QCOMPARE(apoio_comum::Conteudo(a.Caminho()), antes);
    QCOMPARE(QDir(a.pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("CARTOES.TXT")});
}

void TstImportaComandos::importaArquivoRuim()
{
    JanelaComArquivo a;
    a.Abre(Dez());
    const QByteArray antes = apoio_comum::Conteudo(a.Caminho());
    // A file named .vcf whose content is binary must be refused with a single error, before any
    // summary dialog and without touching the card file.
    const QString binario = a.pasta.filePath(QStringLiteral("foto.vcf"));
    QFile f(binario);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The length 11 is passed explicitly because the data has embedded zero bytes. Without it, the
    // write would stop at the first zero.
    f.write(QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11));
    f.close();
    a.d->arquivosEscolhidos.enqueue(binario);
    QVERIFY(Aciona(a.janela, "Importar"));
    QCOMPARE(a.d->Erros(), QStringList{QStringLiteral("O arquivo não é um arquivo de contatos (vCard ou CSV)")});
    QVERIFY(!a.d->dialogosExecutados.contains(QStringLiteral("TDialogoResumoImportacao")));
    QCOMPARE(apoio_comum::Conteudo(a.Caminho()), antes);
    QVERIFY(!a.Sessao().ArquivoAberto());
}

// One CSV row of 32 MB: the progress moves inside the row, and Cancel there
// stops the import with nothing written.
void TstImportaComandos::importaLinhaEnormeCancelada()
{
    JanelaComArquivo a;
    a.Abre(Dez());
    const QByteArray antes = apoio_comum::Conteudo(a.Caminho());
    const QString csv = a.pasta.filePath(QStringLiteral("enorme.csv"));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Nome;Observação\r\nAna;");
    // 1 << 20 is 1048576 bytes. Thirty-two such blocks form one 33554432-byte field after "Ana;",
    // followed by a single CRLF, so the whole body is one row.
    const QByteArray bloco(1 << 20, 'x');
    for (int i = 0; i < 32; ++i)
        f.write(bloco);
    f.write("\r\n");
    f.close();
    qint64 ultimo = -1;
    // The hook records the last progress value and cancels once past 8 << 20 = 8388608 bytes. The
    // later check that this value is below 16 << 20 shows that progress is reported at steps
    // inside the row and stops soon after Cancel.
    TProgresso::DefineCancelamentoTeste([&](qint64 feito) {
        ultimo = feito;
        return feito > (8 << 20);
    });
    a.d->arquivosEscolhidos.enqueue(csv);
    QVERIFY(Aciona(a.janela, "Importar"));
    QCOMPARE(a.d->Erros(), QStringList());
    QVERIFY2(ultimo > (8 << 20) && ultimo < (16 << 20), qPrintable(QString::number(ultimo)));
    QVERIFY(!a.d->dialogosExecutados.contains(QStringLiteral("TDialogoResumoImportacao")));
    QCOMPARE(apoio_comum::Conteudo(a.Caminho()), antes);
}

void TstImportaComandos::contagemSegueAsDuplicatas_data()
{
    // nomes are the FN values written to the vCard; only "Pessoa 1" and "Pessoa 2" match existing
    // cards. pula is the box state at OK, gravados the cards expected to be added, and textoCaixa
    // the box label.
    QTest::addColumn<QStringList>("nomes");
    QTest::addColumn<bool>("pula");
    QTest::addColumn<QString>("contagem"); // the summary's first line, as OK is pressed
    QTest::addColumn<int>("gravados");
    QTest::addColumn<QString>("textoCaixa");
    QTest::newRow("all duplicates, skipped")
        << QStringList{"Pessoa 1", "Pessoa 2"} << true << "0 cartões serão importados." << 0
        << "&Pular as 2 prováveis duplicatas";
    QTest::newRow("all duplicates, kept") << QStringList{"Pessoa 1", "Pessoa 2"} << false
                                          << "2 cartões serão importados." << 2 << "&Pular as 2 prováveis duplicatas";
    // Only "Pessoa 1" is a duplicate here, so the count uses the singular and the box reads "a
    // provável duplicata".
    QTest::newRow("one of two, skipped") << QStringList{"Pessoa 1", "Nova"} << true << "1 cartão será importado." << 1
                                         << "&Pular a provável duplicata";
}

// The count follows "Pular as N prováveis duplicatas" as it is ticked and
// unticked; with nothing left to import, the file is not touched and a box
// says why.
void TstImportaComandos::contagemSegueAsDuplicatas()
{
    QFETCH(QStringList, nomes);
    QFETCH(bool, pula);
    QFETCH(QString, contagem);
    QFETCH(int, gravados);
    QFETCH(QString, textoCaixa);

    JanelaComArquivo a;
    a.Abre(Dez());
    const QString origem = a.pasta.filePath(QStringLiteral("contatos.vcf"));
    {
        QFile vcf(origem);
        QVERIFY(vcf.open(QIODevice::WriteOnly));
        for (const QString &nome : nomes)
            vcf.write(QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:%1\r\nEND:VCARD\r\n").arg(nome).toUtf8());
    }
    const QByteArray antes = apoio_comum::Conteudo(a.Caminho());
    QStringList primeiras;
    QString mostrada;
    // The executor reads the summary's first line three times: as shown, after flipping the box,
    // and after setting the box to pula. A missing widget rejects the dialog, which makes the
    // comparisons below fail.
    a.d->executores[QStringLiteral("TDialogoResumoImportacao")] = [&](QDialog &dlg) {
        auto *texto = Widget<QPlainTextEdit>(dlg, "Resumo");
        auto *caixa = Widget<QCheckBox>(dlg, "PulaDuplicatas");
        if (!texto || !caixa)
            return int(QDialog::Rejected);
        const auto primeira = [texto] { return texto->toPlainText().section(u'\n', 0, 0); };
        mostrada = caixa->text();
        primeiras << primeira();
        caixa->setChecked(!caixa->isChecked());
        primeiras << primeira();
        caixa->setChecked(pula);
        primeiras << primeira();
        return int(QDialog::Accepted);
    };
    a.d->arquivosEscolhidos.enqueue(origem);
    QVERIFY(Aciona(a.janela, "Importar"));

    const int duplicatas = nomes.count(QStringLiteral("Pessoa 1")) + nomes.count(QStringLiteral("Pessoa 2"));
    const QString todos = QStringLiteral("%1 cartões serão importados.").arg(nomes.size());
    const QString semDuplicatas = nomes.size() - duplicatas == 1
                                      ? QStringLiteral("1 cartão será importado.")
                                      : QStringLiteral("%1 cartões serão importados.").arg(nomes.size() - duplicatas);
    QCOMPARE(primeiras, (QStringList{semDuplicatas, todos, contagem})); // ticked at first
    QCOMPARE(mostrada, textoCaixa);
    QCOMPARE(a.d->Erros(), QStringList());
    // The card file must hold the ten opened cards plus gravados. When gravados is 0, the file is
    // byte for byte unchanged.
    QCOMPARE(apoio_comum::LeCartoes(a.Caminho()).size(), 10 + gravados);
    if (gravados == 0) {
        QCOMPARE(apoio_comum::Conteudo(a.Caminho()), antes);
        QCOMPARE(a.d->Informacoes().size(), 2); // the opening's, then this one
        QVERIFY(a.d->Informacoes().last().startsWith(QStringLiteral("Nenhum cartão a importar")));
        QCOMPARE(a.Sessao().Pagina(), 1); // no jump
        // Besides the card file, only the source vCard remains in the folder.
        QCOMPARE(QDir(a.pasta.path()).entryList(QDir::Files),
                 (QStringList{QStringLiteral("CARTOES.TXT"), QStringLiteral("contatos.vcf")}));
    }
}

// Every choice of the export dialog has an Alt key of its own, and the
// format keys pick their format.
void TstImportaComandos::exportaTeclasDistintas()
{
    // The dialog is built directly, with no window around it. The map records which button owns
    // each lowercased accelerator letter, so a clash names both buttons. Buttons with no '&', or
    // with '&' as the last character, are skipped.
    TDialogoExporta dlg(QStringLiteral("CARTOES.TXT"));
    QMap<QChar, QString> donos;
    for (const QAbstractButton *botao : dlg.findChildren<QAbstractButton *>()) {
        const QString texto = botao->text();
        const qsizetype e = texto.indexOf(u'&');
        if (e < 0 || e + 1 >= texto.size())
            continue;
        const QChar tecla = texto.at(e + 1).toLower();
        QVERIFY2(!donos.contains(tecla), qPrintable(donos.value(tecla) + QStringLiteral(" / ") + texto));
        donos.insert(tecla, texto);
    }
    // The dialog has to be the active window for Alt shortcuts to reach it. QTRY_VERIFY retries
    // until the radio button is checked.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QTest::keyClick(&dlg, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(Widget<QRadioButton>(dlg, "FormatoCsv")->isChecked());
    QTest::keyClick(&dlg, Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY(Widget<QRadioButton>(dlg, "FormatoVCard")->isChecked());
}

// The save dialog proposes the card file's name with the format's extension.
void TstImportaComandos::exportaPropoeONome()
{
    JanelaComArquivo a;
    // The name is set before Abre. It contains an extra dot, and the expected proposals show that
    // only the last suffix is replaced.
    a.nome = QStringLiteral("clientes.2026.txt");
    a.Abre(Dez());
    // For each format, the executor picks it and presses OK. No file name is queued, yet the
    // proposed name is recorded in nomesPropostos on each run.
    for (const char *formato : {"FormatoCsv", "FormatoVCard"}) {
        a.d->executores[QStringLiteral("TDialogoExporta")] = [formato](QDialog &dlg) {
            Clica(dlg, formato);
            Clica(dlg, "BotaoOk");
            return dlg.result();
        };
        QVERIFY(Aciona(a.janela, "Exportar")); // the save dialog is cancelled
    }
    QCOMPARE(a.d->nomesPropostos, (QStringList{"clientes.2026.csv", "clientes.2026.vcf"}));
    // A name without a suffix gets the extension appended. A name that starts with a dot keeps
    // that whole name and gets ".vcf" added. With no format clicked, the dialog proposes the vCard
    // extension.
    QCOMPARE(TDialogoExporta(QStringLiteral("CARTOES")).NomeProposto(), QStringLiteral("CARTOES.vcf"));
    QCOMPARE(TDialogoExporta(QStringLiteral(".cartoes")).NomeProposto(), QStringLiteral(".cartoes.vcf"));
}

QTEST_MAIN(TstImportaComandos)
#include "tst_importa_comandos.moc"
