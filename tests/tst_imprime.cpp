// SPDX-License-Identifier: GPL-3.0-or-later
// The print selection through its real widgets: the sorted listing, the
// moves between the two lists, the work file handed to the report, and the
// failures that must end the command without harm.

#include "tst_imprime_apoio.h"

#include "dialogs/TListaCartoes.h"
#include "print/TImpressora.h"
#include "storage/TArquivoRegistros.h"
#include "widgets/TProgresso.h"

#include <QDir>
#include <QFileInfo>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QListView>
#include <QStyleOptionViewItem>
#include <QApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QRandomGenerator>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace apoio;

namespace {

// Drives the card print command end to end through an Ambiente fixture. Each test opens a card
// file and registers callbacks that act on the selection dialog (Escolha) and on the report
// confirmation (Confirmacao) when they appear. It then runs a.Imprime() and checks the errors
// collected in a.d, which dialogs ran, the card and work files, and the folder contents. The
// helpers in the unnamed namespace turn list contents, selected rows and button states into short
// strings, so data rows can state them compactly. Faults are injected per step and per path
// through TArquivoRegistros::DefineInjetor, and cleanup() removes the injector again.
QString Juntos(const QStringList &textos)
{
    return textos.join(u'|');
}

// Joins row numbers with commas, so rows {1, 3} become "1,3" and an empty selection becomes the
// empty string the movimentos_data rows expect.
QString Linhas(const QList<int> &linhas)
{
    QStringList textos;
    for (int l : linhas)
        textos << QString::number(l);
    return textos.join(u',');
}

// Prints every card of the open file to the PDF file `pdf` through the
// "Imprimir" command, and leaves the printer as it was. `antesDoOk` runs
// in the confirmation, before its OK.
void ImprimeTodosEmPdf(Ambiente &a, const QString &pdf, int copias = 1, std::function<void()> antesDoOk = {})
{
    // The printer is one shared instance for the whole process, so anything set here is seen by
    // later tests unless it is reset at the end.
    QPrinter &impressora = TImpressora::Instancia().Printer();
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    impressora.setCopyCount(copias);
    // Moves every listed card to the right list and confirms, so the work file holds all of them.
    a.AoSelecionar([](Escolha &dlg) {
        QTest::mouseClick(dlg.IncluiTodos, Qt::LeftButton);
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
    });
    a.AoConfirmar([antesDoOk](Confirmacao &rel) {
        // The hook runs while the confirmation is still open, which lets a test arm a cancellation
        // after the cards are copied and before the report is laid out.
        if (antesDoOk)
            antesDoOk();
        QTest::mouseClick(rel.Ok, Qt::LeftButton);
    });
    a.Imprime();
    // Output name and copy count go back to their defaults once Imprime returns, so a later test
    // neither writes into this PDF nor prints extra copies.
    impressora.setOutputFileName(QString());
    impressora.setCopyCount(1);
}

// Every name in the folder, hidden ones too, with what each is.
QStringList Listagem(const QString &pasta)
{
    QStringList nomes;
    for (const QFileInfo &info :
         QDir(pasta).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        // lstat rather than stat, so a symbolic link is listed as a link and its target is never
        // followed or opened. The type bits are printed in octal beside the name and any link
        // target; a failing lstat leaves the zero-initialised struct, giving type 0.
        struct stat st
        {};
        ::lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &st);
        nomes
            << QStringLiteral("%1 %2 %3").arg(info.fileName()).arg(st.st_mode & S_IFMT, 0, 8).arg(info.symLinkTarget());
    }
    return nomes;
}

// Permission bits, setuid, setgid and sticky included, of the file the path resolves to, since
// stat follows links; 0 when stat fails.
unsigned Modo(const QString &caminho)
{
    struct stat st
    {};
    return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Four flags, one per move button in the order include, include all, remove, remove all: "1100"
// means only the two include buttons are enabled, as when every card is still on the left.
QString Botoes(const Escolha &dlg)
{
    QString estado;
    for (const QToolButton *b : {dlg.Inclui, dlg.IncluiTodos, dlg.Retira, dlg.RetiraTodos})
        estado += b->isEnabled() ? u'1' : u'0';
    return estado;
}

// Tokens: "S<n>"/"D<n>" ctrl+click row n of the left/right list, "s<n>"/"d<n>"
// plain click, "R<n>" shift+click on the left list, and the four move
// buttons ">", ">>", "<", "<<".
void Executa(Escolha &dlg, const QString &acoes)
{
    // SkipEmptyParts makes an empty action string do nothing and guarantees every token has a
    // first character for the tests below.
    for (const QString &acao : acoes.split(u' ', Qt::SkipEmptyParts)) {
        if (acao == QLatin1String(">"))
            QTest::mouseClick(dlg.Inclui, Qt::LeftButton);
        else if (acao == QLatin1String(">>"))
            QTest::mouseClick(dlg.IncluiTodos, Qt::LeftButton);
        else if (acao == QLatin1String("<"))
            QTest::mouseClick(dlg.Retira, Qt::LeftButton);
        else if (acao == QLatin1String("<<"))
            QTest::mouseClick(dlg.RetiraTodos, Qt::LeftButton);
        else if (acao[0] == u'R')
            ClicaLinha(dlg.Disponiveis, acao.mid(1).toInt(), Qt::ShiftModifier);
        else {
            // 'R' was handled above, so the letter picks the list by its lower-case form: s/S the
            // left list, anything else the right one. Upper case adds Ctrl, so "S1 S3" builds a
            // two-row selection while "s1" replaces it.
            QListView *lista = acao[0].toLower() == u's' ? dlg.Disponiveis : dlg.Escolhidos;
            ClicaLinha(lista, acao.mid(1).toInt(), acao[0].isUpper() ? Qt::ControlModifier : Qt::NoModifier);
        }
    }
}

} // namespace

class TstImprime : public QObject
{
    Q_OBJECT

private slots:
    // Ignoring SIGXFSZ makes a write past RLIMIT_FSIZE fail with EFBIG instead of ending the
    // process, which discoCheioAntesDoRelatorio relies on.
    void initTestCase() { std::signal(SIGXFSZ, SIG_IGN); }
    // Runs after every test function, so an injector left behind by a failing test cannot make the
    // next test's I/O fail.
    void cleanup() { TArquivoRegistros::DefineInjetor({}); }

    void listagem_data();
    void listagem();
    void chaveConcordaComColacao();
    void movimentos_data();
    void movimentos();
    void movimentosEmMassa();
    void arquivoTrabalho_data();
    void arquivoTrabalho();
    void cartoesComNomeDoArquivoTrabalho_data();
    void cartoesComNomeDoArquivoTrabalho();
    void escolhaPelaPosicao();
    void falhaEmCadaPassoNaoDeixaTrabalho_data();
    void falhaEmCadaPassoNaoDeixaTrabalho();
    void discoCheioAntesDoRelatorio();
    void teclado();
    void aparencia();
    void nomesAcessiveis();
    void papel_data();
    void papel();
    void excluidosESemNome();
    void alargaListas();
    void falhaAoListarEncerraComando();
    void falhaAoGravarTrabalhoFechaDialogo();
    void pdfRecusado_data();
    void pdfRecusado();
    void pdfSubstituido_data();
    void pdfSubstituido();
    void pdfQueFalhaDeixaOAntigo_data();
    void pdfQueFalhaDeixaOAntigo();
};

// Each expected item is the card's name plus its index in braces, in the order the left list must
// show. In "acentos e pontuação" accents weigh less than letters: eduardo < Élio because d < l,
// and Élio < Elza because i < z. Eleven equal names are ordered by their numbers read as text, so
// {10} falls between {1} and {2}.
void TstImprime::listagem_data()
{
    QTest::addColumn<QStringList>("nomes");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("vazio") << QStringList{} << QStringList{};
    QTest::newRow("sem caixa") << QStringList{"Rui", "ana", "Bia", "Ana"}
                               << QStringList{"ana {1}", "Ana {3}", "Bia {2}", "Rui {0}"};
    QTest::newRow("acentos e pontuação") << QStringList{"Élio", "eduardo", " Zé", "1abc", "(x)", "Elza"}
                                         << QStringList{" Zé {2}",     "(x) {4}",  "1abc {3}",
                                                        "eduardo {1}", "Élio {0}", "Elza {5}"};
    QStringList onzeAnas;
    for (int i = 0; i < 11; ++i)
        onzeAnas << "Ana";
    QTest::newRow("números como texto") << onzeAnas << QStringList{"Ana {0}", "Ana {1}", "Ana {10}", "Ana {2}",
                                                                   "Ana {3}", "Ana {4}", "Ana {5}",  "Ana {6}",
                                                                   "Ana {7}", "Ana {8}", "Ana {9}"};
}

// Every card is listed in case-ignoring collation; Cancel writes nothing and
// leaves the last record listed in RegAtual.
void TstImprime::listagem()
{
    QFETCH(QStringList, nomes);
    QFETCH(QStringList, esperado);
    Ambiente a;
    QList<TCartao> cartoes = Cartoes(nomes);
    // Marks the last card deleted and edits its expected item: in "sem caixa" the last card is
    // index 3, so "Ana {3}" becomes "Ana (excluído) {3}". Matching on the " {n}" suffix with n =
    // size - 1 picks only that item; " {10}" matches "Ana {10}" alone.
    if (!cartoes.isEmpty()) {
        cartoes.last().Excluido = 1; // deleted cards are listed too, marked
        const QString numero = QStringLiteral(" {%1}").arg(cartoes.size() - 1);
        for (QString &item : esperado)
            if (item.endsWith(numero))
                item.insert(item.size() - numero.size(), QStringLiteral(" (excluído)"));
    }
    a.Abre(cartoes);
    // Byte snapshot of the card file, compared at the end to show that listing and Cancel wrote
    // nothing.
    const QByteArray antes = Conteudo(a.Caminho());

    QStringList listados, destino;
    QString botoes;
    // The callback records the lists and buttons as the dialog opens, before any move, and then
    // cancels.
    a.AoSelecionar([&](Escolha &dlg) {
        listados = Itens(dlg.Disponiveis);
        destino = Itens(dlg.Escolhidos);
        botoes = Botoes(dlg);
        QTest::mouseClick(dlg.Cancela, Qt::LeftButton);
    });
    a.Imprime();

    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(listados, esperado);
    QCOMPARE(destino, QStringList());
    // An empty file leaves nothing to include, so all four buttons are off.
    QCOMPARE(botoes, nomes.isEmpty() ? QStringLiteral("0000") : QStringLiteral("1100"));
    QVERIFY(!a.d->dialogosExecutados.contains("TConfirmacaoRelatorio"));
    QVERIFY(!QFile::exists(a.Trabalho()));
    QCOMPARE(Conteudo(a.Caminho()), antes);
    // The command closes the card file even when cancelled, and the dialog object is gone from the
    // window afterwards.
    QVERIFY(!a.Sessao().ArquivoAberto());
    QVERIFY(!a.janela.findChild<QDialog *>(QStringLiteral("TEscolhaCartoes")));
}

// The inline keys that sort the list must order every pair of texts as the
// collator does, including texts with ligatures, ignorables and symbols.
void TstImprime::chaveConcordaComColacao()
{
    const QString alfabeto = QStringLiteral("aAáÁàâãäbcçÇdeéÉêfghiíÍjklmnñoóÓôõöpqrsßtuúüvwxyzZ0129 -'.,(){}&/_"
                                            "æÆœŒøØ½ªº°§µ\u00ad\u0081™…€ƒŠšŽžŸ¿¡«»");
    // A fixed seed produces the same 3000 texts on every run, so a failing pair can be reproduced.
    QRandomGenerator aleatorio(14031997);
    QList<TListaCartoes::TItem> itens;
    // Texts have 1 to 8 characters, since bounded's upper bound is exclusive; the " {i}" suffix
    // makes every text distinct.
    for (int i = 0; i < 3000; ++i) {
        QString texto;
        const int tamanho = aleatorio.bounded(1, 9);
        for (int j = 0; j < tamanho; ++j)
            texto += alfabeto[aleatorio.bounded(int(alfabeto.size()))];
        itens << TListaCartoes::CriaItem(texto + QStringLiteral(" {%1}").arg(i), i);
    }
    int simples = 0;
    for (int i = 0; i < itens.size(); ++i) {
        // Counts the items whose key took the fast path; the total is checked after the loop.
        simples += itens[i].Chave.Simples;
        // Each item is compared with its neighbour (the last one wraps to the first) and with one
        // random item, 6000 pairs in all. Antes must be true exactly when the collator puts the
        // first text strictly before the second.
        for (int j : {(i + 1) % int(itens.size()), aleatorio.bounded(int(itens.size()))}) {
            const bool esperado = TListaCartoes::Colacao().compare(itens[i].Texto, itens[j].Texto) < 0;
            QVERIFY2(TListaCartoes::Antes(itens[i], itens[j]) == esperado,
                     qPrintable(itens[i].Texto + QStringLiteral(" / ") + itens[j].Texto));
        }
    }
    QVERIFY(simples > 100); // the fast path was taken
}

void TstImprime::movimentos_data()
{
    // The columns after the action string are the left and right lists joined with '|', the
    // selected rows of each joined with ',', and the button flags from Botoes.
    QTest::addColumn<QString>("acoes");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("dst");
    QTest::addColumn<QString>("selSrc");
    QTest::addColumn<QString>("selDst");
    QTest::addColumn<QString>("botoes");

    // The cards Rui {0}, ana {1}, Bia {2} and Ana {3}.
    const QString todos = "ana {1}|Ana {3}|Bia {2}|Rui {0}";
    QTest::newRow("ao abrir") << "" << todos << ""
                              << ""
                              << ""
                              << "1100";
    // The left list starts as ana {1}, Ana {3}, Bia {2}, Rui {0}. S1 S3 moves rows 1 and 3 in list
    // order; the selection then lands on the row of the first moved card, row 1, which now holds
    // Bia {2}.
    QTest::newRow("vários chegam na ordem") << "S1 S3 >"
                                            << "ana {1}|Bia {2}"
                                            << "Ana {3}|Rui {0}"
                                            << "1"
                                            << ""
                                            << "1111";
    QTest::newRow("faixa com Shift chega na ordem") << "s0 R2 >"
                                                    << "Rui {0}"
                                                    << "ana {1}|Ana {3}|Bia {2}"
                                                    << "0"
                                                    << ""
                                                    << "1111";
    // The right list keeps the order in which cards arrive, not a sorted one: Ana and Bia first,
    // then ana, then Rui.
    QTest::newRow("faixas somam-se na ordem da lista") << "s1 R2 > s0 > s0 >"
                                                       << ""
                                                       << "Ana {3}|Bia {2}|ana {1}|Rui {0}"
                                                       << ""
                                                       << ""
                                                       << "0011";
    // Moving the last row clamps the new selection to the last remaining row, 2.
    QTest::newRow("o último movido seleciona o novo último") << "S3 >"
                                                             << "ana {1}|Ana {3}|Bia {2}"
                                                             << "Rui {0}"
                                                             << "2"
                                                             << ""
                                                             << "1111";
    QTest::newRow("> sem seleção") << ">" << todos << ""
                                   << "0"
                                   << ""
                                   << "1100";
    QTest::newRow("< sem seleção") << ">> <"
                                   << "" << todos << ""
                                   << "0"
                                   << "0011";
    QTest::newRow("todos selecionados") << "S0 S1 S2 S3 >"
                                        << "" << todos << ""
                                        << ""
                                        << "0011";
    QTest::newRow(">> na ordem listada") << ">>"
                                         << "" << todos << ""
                                         << ""
                                         << "0011";
    // Whatever order the cards were moved in, returning them all restores the sorted left list.
    QTest::newRow("<< volta ordenado") << "S2 > >> <<" << todos << ""
                                       << ""
                                       << ""
                                       << "1100";
    // S3 S0 > moves ana {1} and Rui {0} and leaves the left selection on row 0, Ana {3}. Returning
    // ana puts it back at row 0, so the selection moves to row 1 and stays on Ana {3}.
    QTest::newRow("< volta ao lugar, a seleção acompanha") << "S3 S0 > d0 <"
                                                           << "ana {1}|Ana {3}|Bia {2}"
                                                           << "Rui {0}"
                                                           << "1"
                                                           << "0"
                                                           << "1111";
    QTest::newRow("< do último do destino") << "S3 S0 > d1 < d0 <" << todos << ""
                                            << "1"
                                            << ""
                                            << "1100";
}

void TstImprime::movimentos()
{
    QFETCH(QString, acoes);
    Ambiente a;
    a.Abre(Cartoes({"Rui", "ana", "Bia", "Ana"}));
    QString src, dst, selSrc, selDst, botoes;
    a.AoSelecionar([&](Escolha &dlg) {
        // The actions run and the state is read while the dialog is open; reject then closes it
        // without printing.
        Executa(dlg, acoes);
        src = Juntos(Itens(dlg.Disponiveis));
        dst = Juntos(Itens(dlg.Escolhidos));
        selSrc = Linhas(LinhasSelecionadas(dlg.Disponiveis));
        selDst = Linhas(LinhasSelecionadas(dlg.Escolhidos));
        botoes = Botoes(dlg);
        dlg.Dialogo.reject();
    });
    a.Imprime();
    QCOMPARE(a.d->Erros(), QStringList());
    QTEST(src, "src");
    QTEST(dst, "dst");
    QTEST(selSrc, "selSrc");
    QTEST(selDst, "selDst");
    QTEST(botoes, "botoes");
}

// Many scattered rows leave at once, and many rows come back at once into a
// list whose own selection must stay on the same cards.
void TstImprime::movimentosEmMassa()
{
    QStringList nomes;
    // Zero-padded names make text order match the index, so row i of the full list is card i.
    for (int i = 0; i < 80; ++i)
        nomes << QStringLiteral("Nome %1").arg(i, 2, 10, QLatin1Char('0'));
    Ambiente a;
    a.Abre(Cartoes(nomes));
    a.AoSelecionar([&](Escolha &dlg) {
        QStringList movidos, ficam;
        for (int i = 0; i < 80; ++i)
            (i % 2 ? movidos : ficam) << QStringLiteral("Nome %1 {%2}").arg(i, 2, 10, QLatin1Char('0')).arg(i);
        // These clicks add to the selection, and rows do not shift while selecting, so they pick
        // the 40 odd cards.
        for (int i = 1; i < 80; i += 2)
            ClicaLinha(dlg.Disponiveis, i);
        QTest::mouseClick(dlg.Inclui, Qt::LeftButton);
        QCOMPARE(Itens(dlg.Escolhidos), movidos);
        QCOMPARE(Itens(dlg.Disponiveis), ficam);
        // The first moved card was at row 1, so the selection lands on row 1 of what is left, Nome
        // 02.
        QCOMPARE(LinhasSelecionadas(dlg.Disponiveis), QList<int>{1});

        // A plain click on row 10 (Nome 20), then an added row 11 (Nome 22). Once all 40 cards
        // come back, those two sit at rows 20 and 22, and the current index must follow to row 22.
        ClicaLinha(dlg.Disponiveis, 10, Qt::NoModifier);
        ClicaLinha(dlg.Disponiveis, 11);
        const QStringList escolhidos{Texto(dlg.Disponiveis, 10), Texto(dlg.Disponiveis, 11)};
        QTest::mouseClick(dlg.RetiraTodos, Qt::LeftButton);
        QStringList todos;
        for (int i = 0; i < 80; ++i)
            todos << QStringLiteral("Nome %1 {%2}").arg(i, 2, 10, QLatin1Char('0')).arg(i);
        QCOMPARE(Itens(dlg.Disponiveis), todos);
        QStringList selecionados;
        for (int linha : LinhasSelecionadas(dlg.Disponiveis))
            selecionados << Texto(dlg.Disponiveis, linha);
        QCOMPARE(selecionados, escolhidos);
        QCOMPARE(dlg.Disponiveis->currentIndex().row(), todos.indexOf(escolhidos[1]));
        dlg.Dialogo.reject();
    });
    a.Imprime();
    QCOMPARE(a.d->Erros(), QStringList());
}

void TstImprime::arquivoTrabalho_data()
{
    // The work file keeps the card file's base name with its extension replaced by BAK, or with
    // BAK appended when there is no extension.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("trabalho");
    QTest::addColumn<bool>("sobra"); // a killed print's work file is there first
    QTest::newRow("com extensão") << "CARTOES.TXT"
                                  << "CARTOES.BAK" << false;
    QTest::newRow("nome de quatro letras") << "ABCD"
                                           << "ABCD.BAK" << false;
    QTest::newRow("nome curto") << "AB"
                                << "AB.BAK" << false;
    // A leftover work file of 224 * 3 = 672 bytes is put in place before printing; the report must
    // still read exactly the four chosen records.
    QTest::newRow("sobra de uma impressão morta") << "CARTOES.TXT"
                                                  << "CARTOES.BAK" << true;
}

// The report receives exactly the chosen cards, in the right list's order, as they
// stand in the card file; the work file is gone afterwards.
void TstImprime::arquivoTrabalho()
{
    QFETCH(QString, nome);
    QFETCH(QString, trabalho);
    QFETCH(bool, sobra);
    Ambiente a;
    a.nome = nome;
    // Names that hold braces check that the " {n}" suffix is not confused with braces inside a
    // name; card 2, Bia, is deleted.
    QList<TCartao> cartoes = Cartoes({"Zeca", "Lia {9}", "Bia", "x}{2}y"});
    cartoes[2].Excluido = 1;
    a.Abre(cartoes);
    const QString caminhoTrabalho = a.pasta.filePath(trabalho);
    if (sobra)
        QVERIFY(apoio_comum::SobraDeExecucaoMorta(caminhoTrabalho, QByteArray(224 * 3, 'x')));
    const QByteArray antes = Conteudo(a.Caminho());

    // Left list: Bia {2}, Lia {9} {1}, x}{2}y {3}, Zeca {0}.
    a.AoSelecionar([](Escolha &dlg) {
        // S3 S1 > moves Lia and Zeca in list order. s0 > then moves Bia, and the next s0 > moves
        // x}{2}y, so the right list reads Lia, Zeca, Bia, x}{2}y.
        Executa(dlg, "S3 S1 > s0 > s0 >");
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
    });
    QString total;
    QList<TCartao> lidos;
    a.AoConfirmar([&](Confirmacao &rel) {
        total = rel.Total->text();
        // Read while the confirmation is still open, because the work file is gone once it closes.
        lidos = apoio_comum::LeCartoes(caminhoTrabalho);
        QTest::mouseClick(rel.Cancela, Qt::LeftButton);
    });
    a.Imprime();

    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(total, QStringLiteral("3")); // Bia is deleted: left out
    const QList<int> ordem{1, 0, 2, 3};   // Lia {9}, Zeca, Bia, x}{2}y
    // The deleted card is left out of the total but still copied, so there are four records in the
    // right list's order.
    QCOMPARE(lidos.size(), ordem.size());
    for (int i = 0; i < ordem.size(); ++i)
        QCOMPARE(QByteArray(lidos[i].ParaBytes().data(), 224), QByteArray(cartoes[ordem[i]].ParaBytes().data(), 224));
    QVERIFY(!QFile::exists(caminhoTrabalho));
    QCOMPARE(Conteudo(a.Caminho()), antes);
    QVERIFY(!a.Sessao().ArquivoAberto());
}

void TstImprime::cartoesComNomeDoArquivoTrabalho_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("bak"); // "arquivo", "atalho" (to OUTRO.DAT), "atalhoCartoes", "quebrado" or ""
    QTest::newRow("termina em .BAK") << "CARTOES.BAK"
                                     << "";
    QTest::newRow("o trabalho é um atalho para o arquivo") << "CARTOES.TXT"
                                                           << "atalhoCartoes";
    QTest::newRow("cópia de segurança do usuário") << "CARTOES.TXT"
                                                   << "arquivo";
    QTest::newRow("atalho para outro arquivo") << "CARTOES.TXT"
                                               << "atalho";
    QTest::newRow("atalho quebrado") << "CARTOES.TXT"
                                     << "quebrado";
}

// A path named as the work file, whatever it is, is never opened: the
// command stops before writing anything, naming the file, and every file
// and link is as it was.
void TstImprime::cartoesComNomeDoArquivoTrabalho()
{
    QFETCH(QString, nome);
    QFETCH(QString, bak);
    Ambiente a;
    a.nome = nome;
    a.Abre(Cartoes({"Ana", "Rui"}));
    // The work path is always CARTOES.BAK: in the first row it is the card file itself, and in the
    // others an existing file or link.
    const QString trabalho = a.pasta.filePath(QStringLiteral("CARTOES.BAK"));
    const QString outro = a.pasta.filePath(QStringLiteral("OUTRO.DAT"));
    QVERIFY(apoio_comum::GravaCartoes(outro, Cartoes({"Outro"})));
    if (bak == QLatin1String("arquivo"))
        QVERIFY(apoio_comum::GravaCartoes(trabalho, Cartoes({"Cópia", "de", "segurança"})));
    else if (bak == QLatin1String("atalho"))
        QVERIFY(QFile::link(outro, trabalho));
    else if (bak == QLatin1String("atalhoCartoes"))
        QVERIFY(QFile::link(a.Caminho(), trabalho));
    else if (bak == QLatin1String("quebrado"))
        QVERIFY(QFile::link(a.pasta.filePath(QStringLiteral("NADA")), trabalho));
    // Lists the folder's regular files and links, broken links included through QDir::System, each
    // with its link target and its contents in hex, so any write, new file or changed link shows
    // up.
    const auto retrato = [&a] {
        QStringList r;
        for (const QFileInfo &f : QDir(a.pasta.path()).entryInfoList(QDir::Files | QDir::System, QDir::Name))
            r << f.fileName() + u'>' + f.symLinkTarget() + u'=' + QString::fromLatin1(Conteudo(f.filePath()).toHex());
        return r;
    };
    const QStringList antes = retrato();

    a.AoSelecionar([](Escolha &dlg) {
        Executa(dlg, ">>");
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
    });
    a.Imprime();

    // Exactly one error, which names the path and tells the user to remove or rename it.
    QCOMPARE(a.d->Erros().size(), 1);
    const QString erro = a.d->Erros().constFirst();
    QVERIFY2(erro.contains(trabalho) && erro.contains(QLatin1String("Remova-o ou renomeie-o")), qPrintable(erro));
    QVERIFY(!a.d->dialogosExecutados.contains("TConfirmacaoRelatorio"));
    QCOMPARE(retrato(), antes);
    QVERIFY(!a.Sessao().ArquivoAberto());
}

// The items lead to the records they were listed from, whatever number the
// records hold; the number shown stays the stored one.
void TstImprime::escolhaPelaPosicao()
{
    Ambiente a;
    QList<TCartao> cartoes = Cartoes({"Caio", "Ana", "Bia"});
    // Every stored number is 0, so all three items read "{0}" and only the list position can tell
    // the records apart.
    for (TCartao &c : cartoes)
        c.Numero = 0;
    a.Abre(cartoes);
    QStringList listados, lidos;
    a.AoSelecionar([&](Escolha &dlg) {
        listados = Itens(dlg.Disponiveis);
        Executa(dlg, ">>");
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
    });
    a.AoConfirmar([&](Confirmacao &rel) {
        for (const TCartao &c : apoio_comum::LeCartoes(a.Trabalho()))
            lidos << c.Nome.Texto();
        rel.Dialogo.reject();
    });
    a.Imprime();
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(listados, (QStringList{"Ana {0}", "Bia {0}", "Caio {0}"}));
    // The names read back from the work file follow the chosen order, so each item led to its own
    // record.
    QCOMPARE(lidos, (QStringList{"Ana", "Bia", "Caio"}));
}

void TstImprime::falhaEmCadaPassoNaoDeixaTrabalho_data()
{
    // Each row fails one step of writing the work file with an errno. The rows expect creating and
    // writing to fail before the report dialog, and syncing, closing and deleting to fail after
    // it, which the relatorio column states.
    QTest::addColumn<int>("passo");
    QTest::addColumn<int>("erro");
    QTest::addColumn<bool>("relatorio"); // the report dialog was reached
    using P = TArquivoRegistros::Passo;
    QTest::newRow("criar") << int(P::Cria) << EIO << false;
    QTest::newRow("gravar") << int(P::Escreve) << ENOSPC << false;
    QTest::newRow("sincronizar ao fechar") << int(P::Sincroniza) << EIO << true;
    QTest::newRow("fechar") << int(P::Fecha) << EIO << true;
    QTest::newRow("apagar") << int(P::Apaga) << EIO << true;
}

// Whatever step fails, the error is shown and the work file is gone; the
// card file is untouched.
void TstImprime::falhaEmCadaPassoNaoDeixaTrabalho()
{
    QFETCH(int, passo);
    QFETCH(int, erro);
    QFETCH(bool, relatorio);
    Ambiente a;
    a.Abre(Cartoes({"Ana", "Rui", "Eva"}));
    const QByteArray antes = Conteudo(a.Caminho());
    const QString trabalho = a.Trabalho();
    // Fails only the chosen step and only on the work file's path; every other call gets 0, so
    // reading the card file still works.
    TArquivoRegistros::DefineInjetor([=](TArquivoRegistros::Passo p, const QString &caminho) {
        return int(p) == passo && caminho == trabalho ? erro : 0;
    });
    a.AoSelecionar([](Escolha &dlg) {
        Executa(dlg, ">>");
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
    });
    a.AoConfirmar([](Confirmacao &rel) { rel.Dialogo.reject(); });
    a.Imprime();
    QCOMPARE(a.d->Erros().size(), 1);
    QCOMPARE(a.d->dialogosExecutados.contains("TConfirmacaoRelatorio"), relatorio);
    // Neither a file nor a dangling link may remain: QFileInfo::exists follows links, so isSymLink
    // is checked as well.
    QVERIFY(!QFileInfo::exists(trabalho) && !QFileInfo(trabalho).isSymLink());
    QCOMPARE(Conteudo(a.Caminho()), antes);
    QVERIFY(!a.Sessao().ArquivoAberto());
}

// A disk that fills while the work file is written is reported before the
// report dialog shows a count, and the partial work file goes. The file
// size limit stands in for a full disk: the kernel refuses the write the
// same way.
void TstImprime::discoCheioAntesDoRelatorio()
{
    QStringList nomes;
    for (int i = 0; i < 40; ++i)
        nomes << QStringLiteral("Nome %1").arg(i);
    Ambiente a;
    a.Abre(Cartoes(nomes));
    const QString trabalho = a.Trabalho();
    a.AoSelecionar([](Escolha &dlg) {
        Executa(dlg, ">>");
        // The size limit is lowered to 224 * 5 = 1120 bytes only around the OK click, which writes
        // the work file. It is restored straight afterwards so the rest of the process writes
        // freely.
        struct rlimit limite
        {};
        getrlimit(RLIMIT_FSIZE, &limite);
        const struct rlimit antes = limite;
        limite.rlim_cur = 224 * 5;
        setrlimit(RLIMIT_FSIZE, &limite);
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
        setrlimit(RLIMIT_FSIZE, &antes);
    });
    a.Imprime();
    // Exactly this one message, and no report dialog, so the count is never shown for a partial
    // file.
    QCOMPARE(a.d->Erros(), QStringList{QStringLiteral("Disk full")});
    QVERIFY(!a.d->dialogosExecutados.contains("TConfirmacaoRelatorio"));
    QVERIFY(!QFileInfo::exists(trabalho));
}

void TstImprime::falhaAoListarEncerraComando()
{
    Ambiente a;
    a.Abre(Cartoes({"Ana", "Rui"}));
    const QString cartoes = a.Caminho();
    // EIO on reading the card file; the expected message carries its number, 5 on Linux, with the
    // system's text for it.
    TArquivoRegistros::DefineInjetor([cartoes](TArquivoRegistros::Passo passo, const QString &caminho) {
        return passo == TArquivoRegistros::Passo::Le && caminho == cartoes ? EIO : 0;
    });
    // The rejection only matters if the dialog opens at all; the checks below expect that it never
    // does.
    a.AoSelecionar([](Escolha &dlg) { dlg.Dialogo.reject(); });
    a.Imprime();
    QCOMPARE(a.d->Erros(), QStringList{QStringLiteral("I/O error 5 (Erro de entrada/saída)")});
    QVERIFY(!a.d->dialogosExecutados.contains("TEscolhaCartoes"));
    QVERIFY(!a.janela.findChild<QDialog *>(QStringLiteral("TEscolhaCartoes")));
}

// A failure while the work file is built ends OK before the report; the
// dialog still closes and the command closes the card file.
void TstImprime::falhaAoGravarTrabalhoFechaDialogo()
{
    Ambiente a;
    a.Abre(Cartoes({"Ana", "Rui"}));
    const QString trabalho = a.Trabalho();
    TArquivoRegistros::DefineInjetor([trabalho](TArquivoRegistros::Passo passo, const QString &caminho) {
        return passo == TArquivoRegistros::Passo::Escreve && caminho == trabalho ? ENOSPC : 0;
    });
    // Read as soon as the click returns: OK must close the dialog even though building the work
    // file failed.
    bool aberto = true;
    a.AoSelecionar([&](Escolha &dlg) {
        Executa(dlg, ">>");
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
        aberto = dlg.Dialogo.isVisible();
    });
    a.Imprime();
    QCOMPARE(a.d->Erros().size(), 1);
    QVERIFY(!aberto);
    QVERIFY(!a.d->dialogosExecutados.contains("TConfirmacaoRelatorio"));
    QVERIFY(!a.Sessao().ArquivoAberto());
}

// The cards move from the keyboard: Enter or Insert on the left list,
// Enter or Delete on the right one, and a double-click; the move buttons
// take the focus with Tab. Enter on a list never presses OK.
void TstImprime::teclado()
{
    Ambiente a;
    a.Abre(Cartoes({"Ana", "Bia", "Caio", "Davi"}));
    QString depois, foco;
    bool aberto = false;
    a.AoSelecionar([&](Escolha &dlg) {
        ClicaLinha(dlg.Disponiveis, 0, Qt::NoModifier);
        QTest::keyClick(dlg.Disponiveis, Qt::Key_Return);                    // Ana
        QTest::keyClick(dlg.Disponiveis, Qt::Key_Insert);                    // Bia, now first
        QTest::keyClick(dlg.Disponiveis, Qt::Key_Enter, Qt::KeypadModifier); // Caio
        ClicaLinha(dlg.Escolhidos, 0, Qt::NoModifier);
        QTest::keyClick(dlg.Escolhidos, Qt::Key_Delete); // Ana back
        ClicaLinha(dlg.Escolhidos, 1, Qt::NoModifier);
        QTest::keyClick(dlg.Escolhidos, Qt::Key_Return); // Caio back
        // The left list is now Ana, Caio, Davi, so row 2 is Davi; a click and then a double-click
        // on its centre move it.
        const QModelIndex davi = dlg.Disponiveis->model()->index(2, 0);
        const QPoint ponto = dlg.Disponiveis->visualRect(davi).center();
        QTest::mouseClick(dlg.Disponiveis->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(dlg.Disponiveis->viewport(), Qt::LeftButton, {}, ponto);
        depois = Juntos(Itens(dlg.Disponiveis)) + u'/' + Juntos(Itens(dlg.Escolhidos));
        // Focus goes back to the left list, so the next Tab must land on the include button.
        dlg.Disponiveis->setFocus();
        QTest::keyClick(dlg.Disponiveis, Qt::Key_Tab);
        foco = dlg.Dialogo.focusWidget() ? dlg.Dialogo.focusWidget()->objectName() : QString();
        // Still visible means that none of the Enter presses on the lists triggered OK.
        aberto = dlg.Dialogo.isVisible();
        dlg.Dialogo.reject();
    });
    a.Imprime();
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(depois, QStringLiteral("Ana {0}|Caio {2}/Bia {1}|Davi {3}"));
    QCOMPARE(foco, QStringLiteral("BotaoInclui"));
    QVERIFY(aberto);
    QVERIFY(!a.d->dialogosExecutados.contains("TConfirmacaoRelatorio"));
}

// Disabled move buttons look disabled; captions and item texts can be read
// whole.
void TstImprime::aparencia()
{
    Ambiente a;
    // Two cards with the same long name, so whichever row is measured carries the longest text.
    a.Abre(Cartoes({"Álvaro Ribeiro da Silva Sauro", "Álvaro Ribeiro da Silva Sauro"}));
    a.AoSelecionar([&](Escolha &dlg) {
        const QPalette p = dlg.Retira->palette();
        QVERIFY(!dlg.Retira->isEnabled());
        // The disabled text colour must differ from the active one; the include button's active
        // text is navy, (0, 0, 128).
        QVERIFY(p.color(QPalette::Disabled, QPalette::ButtonText) != p.color(QPalette::Active, QPalette::ButtonText));
        QCOMPARE(dlg.Inclui->palette().color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 128));
        for (QLabel *rotulo : {dlg.RotuloDisponiveis, dlg.RotuloEscolhidos}) {
            // Each label's contents must be at least as wide as its text and lie inside the
            // dialog, and the two labels must not overlap.
            const int precisa = QFontMetrics(rotulo->font()).horizontalAdvance(rotulo->text());
            QVERIFY2(rotulo->contentsRect().width() >= precisa, qPrintable(rotulo->text()));
            QVERIFY(dlg.Dialogo.rect().contains(rotulo->geometry()));
        }
        QVERIFY(!dlg.RotuloDisponiveis->geometry().intersects(dlg.RotuloEscolhidos->geometry()));
        // At the first size the longest name shows whole in either list; one
        // too wide for any screen would keep its start; the tool tip is whole.
        const QModelIndex primeiro = dlg.Disponiveis->model()->index(0, 0);
        QCOMPARE(primeiro.data(Qt::ToolTipRole).toString(), QStringLiteral("Álvaro Ribeiro da Silva Sauro {0}"));
        QStyleOptionViewItem opcao;
        opcao.initFrom(dlg.Disponiveis);
        // The width the delegate asks for the first item; both viewports must be at least that
        // wide, and eliding on the right keeps a name's start if it is ever too wide.
        const int precisa = dlg.Disponiveis->itemDelegate()->sizeHint(opcao, primeiro).width();
        for (QListView *lista : {dlg.Disponiveis, dlg.Escolhidos}) {
            QCOMPARE(lista->textElideMode(), Qt::ElideRight);
            QVERIFY2(lista->viewport()->width() >= precisa,
                     qPrintable(QStringLiteral("%1 < %2").arg(lista->viewport()->width()).arg(precisa)));
        }
        dlg.Dialogo.reject();
    });
    a.Imprime();
    QCOMPARE(a.d->Erros(), QStringList());
}

// The lists and the move buttons, whose texts are bare signs, have names a
// screen reader can say.
void TstImprime::nomesAcessiveis()
{
    Ambiente a;
    a.Abre(Cartoes({"Ana"}));
    // Filled inside the callback; the size check after Imprime shows that the dialog was reached
    // and the names were compared.
    QList<std::pair<QWidget *, QString>> nomes;
    a.AoSelecionar([&](Escolha &dlg) {
        nomes = {{dlg.Disponiveis, QStringLiteral("Cartões disponíveis")},
                 {dlg.Escolhidos, QStringLiteral("Cartões para imprimir")},
                 {dlg.Inclui, QStringLiteral("Passar o cartão escolhido")},
                 {dlg.IncluiTodos, QStringLiteral("Passar todos")},
                 {dlg.Retira, QStringLiteral("Devolver o cartão escolhido")},
                 {dlg.RetiraTodos, QStringLiteral("Devolver todos")}};
        for (const auto &[widget, nome] : nomes)
            QCOMPARE(widget->accessibleName(), nome);
        dlg.Dialogo.reject();
    });
    a.Imprime();
    QCOMPARE(nomes.size(), 6);
    QCOMPARE(a.d->Erros(), QStringList());
}

void TstImprime::papel_data()
{
    // Portrait Letter (8.5 x 11 in) and A4 (about 8.3 x 11.7 in) pass. Landscape turns either
    // sheet 11 wide and at most 8.5 high, and A5 is smaller still, so those rows are refused.
    QTest::addColumn<int>("tamanho"); // QPageSize::PageSizeId
    QTest::addColumn<bool>("paisagem");
    QTest::addColumn<bool>("imprime");
    QTest::newRow("Carta retrato") << int(QPageSize::Letter) << false << true;
    QTest::newRow("A4 retrato") << int(QPageSize::A4) << false << true;
    QTest::newRow("Carta paisagem") << int(QPageSize::Letter) << true << false;
    QTest::newRow("A4 paisagem") << int(QPageSize::A4) << true << false;
    QTest::newRow("A5 retrato") << int(QPageSize::A5) << false << false;
}

// A sheet smaller than 8 x 11 in stops the print command before the cards
// are listed, with the paper it needs; nothing is written or printed.
void TstImprime::papel()
{
    QFETCH(int, tamanho);
    QFETCH(bool, paisagem);
    QFETCH(bool, imprime);
    Ambiente a;
    a.Abre(Cartoes({"Ana", "Rui"}));
    QPrinter &impressora = TImpressora::Instancia().Printer();
    // The shared printer's layout is saved and restored after Imprime, so later tests print on
    // their own paper.
    const QPageLayout antes = impressora.pageLayout();
    const QString pdf = a.pasta.filePath(QStringLiteral("saida.pdf"));
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    impressora.setPageSize(QPageSize(QPageSize::PageSizeId(tamanho)));
    impressora.setPageOrientation(paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
    a.AoSelecionar([](Escolha &dlg) {
        Executa(dlg, ">>");
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
    });
    a.AoConfirmar([](Confirmacao &rel) { QTest::mouseClick(rel.Ok, Qt::LeftButton); });
    a.Imprime();
    impressora.setOutputFileName(QString());
    impressora.setPageLayout(antes);

    if (imprime) {
        QCOMPARE(a.d->Erros(), QStringList());
        QVERIFY(QFileInfo::exists(pdf));
    } else {
        QCOMPARE(a.d->Erros().size(), 1);
        QVERIFY2(a.d->Erros().constFirst().contains(QStringLiteral("8\u00a0×\u00a011 polegadas")),
                 qPrintable(a.d->Erros().constFirst()));
        // The command is refused before listing, so the selection dialog never ran and no PDF
        // exists.
        QVERIFY(!a.d->dialogosExecutados.contains("TEscolhaCartoes"));
        QVERIFY(!QFileInfo::exists(pdf));
    }
    QVERIFY(!QFileInfo::exists(a.Trabalho()));
    QVERIFY(!a.Sessao().ArquivoAberto());
}

// Deleted cards are marked by a word and a colour in both lists; a card
// with no name (or only blanks) still reads as something. The confirmation
// counts what prints, the deleted cards left out, and names the PDF file.
void TstImprime::excluidosESemNome()
{
    Ambiente a;
    // Card 1 is empty and deleted, card 2 is only blanks and card 3 is deleted; the expected list
    // shows both nameless cards as "(sem nome)".
    QList<TCartao> cartoes = Cartoes({"Ana", "", "   ", "Rui"});
    cartoes[3].Excluido = 1;
    cartoes[1].Excluido = 1;
    a.Abre(cartoes);
    QPrinter &impressora = TImpressora::Instancia().Printer();
    const QString pdf = a.pasta.filePath(QStringLiteral("relatório.pdf"));
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    QStringList esquerda, direita;
    QList<bool> coloridos;
    a.AoSelecionar([&](Escolha &dlg) {
        esquerda = Itens(dlg.Disponiveis);
        const QColor normal = dlg.Disponiveis->palette().color(QPalette::Text);
        for (int i = 0; i < dlg.Disponiveis->model()->rowCount(); ++i) {
            // An item counts as coloured when its foreground role is set and differs from the
            // list's normal text colour.
            const QVariant cor = dlg.Disponiveis->model()->index(i, 0).data(Qt::ForegroundRole);
            coloridos << (cor.isValid() && cor.value<QColor>() != normal);
        }
        Executa(dlg, ">>");
        direita = Itens(dlg.Escolhidos);
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
    });
    QString total, excluidos, destino, dica;
    a.AoConfirmar([&](Confirmacao &rel) {
        total = rel.Total->text();
        excluidos = rel.Excluidos->isVisible() ? rel.Excluidos->text() : QString();
        destino = rel.Destino->text();
        dica = rel.Destino->toolTip();
        QTest::mouseClick(rel.Cancela, Qt::LeftButton);
    });
    a.Imprime();
    impressora.setOutputFileName(QString());
    QCOMPARE(a.d->Erros(), QStringList());
    const QStringList esperado{"(sem nome) (excluído) {1}", "(sem nome) {2}", "Ana {0}", "Rui (excluído) {3}"};
    QCOMPARE(esquerda, esperado);
    QCOMPARE(coloridos, (QList<bool>{true, false, false, true}));
    QCOMPARE(direita, esperado);
    // Two of the four cards print, Ana and the blank one; the two deleted cards are counted in the
    // note instead.
    QCOMPARE(total, QStringLiteral("2"));
    QCOMPARE(excluidos, QStringLiteral("2 cartões excluídos ficam fora do relatório."));
    QCOMPARE(dica, QStringLiteral("Destino: o arquivo PDF ") + pdf);
    // The label may be elided with an ellipsis, but the tool tip carries the full path.
    QVERIFY(destino == dica || destino.contains(u'…'));
}

// The print selection can be widened, and both lists share the new width;
// it never gets smaller than it opens.
void TstImprime::alargaListas()
{
    Ambiente a;
    a.Abre(Cartoes({"Álvaro Ribeiro da Silva Sauro", "Ana"}));
    a.AoSelecionar([&](Escolha &dlg) {
        const int larguraLista = dlg.Disponiveis->width();
        const QSize inicial = dlg.Dialogo.size();
        // The maximum width must leave room for 400 more pixels, so the resize below is not
        // clamped.
        QVERIFY(dlg.Dialogo.maximumWidth() > inicial.width() + 400);
        dlg.Dialogo.resize(inicial.width() + 400, inicial.height() + 100);
        // QTRY_COMPARE lets the event loop apply the resize and the new layout before comparing.
        QTRY_COMPARE(dlg.Dialogo.width(), inicial.width() + 400);
        // Of the extra 400 pixels each list gets at least 190, about half, and the two widths
        // differ by at most 1.
        QVERIFY2(dlg.Disponiveis->width() >= larguraLista + 190, qPrintable(QString::number(dlg.Disponiveis->width())));
        QVERIFY(qAbs(dlg.Disponiveis->width() - dlg.Escolhidos->width()) <= 1);
        QVERIFY(dlg.Disponiveis->height() >= 185 + 90);
        // The buttons stay between the lists, OK and Cancel at the bottom right.
        QVERIFY(dlg.Inclui->x() > dlg.Disponiveis->geometry().right());
        QVERIFY(dlg.Inclui->geometry().right() < dlg.Escolhidos->x());
        QVERIFY(dlg.Cancela->geometry().right() > dlg.Dialogo.width() - 20);
        QVERIFY(dlg.Cancela->y() > dlg.Disponiveis->geometry().bottom());
        // The long name now fits whole.
        const QModelIndex longo = dlg.Disponiveis->model()->index(0, 0);
        const int precisa = dlg.Disponiveis->fontMetrics().horizontalAdvance(longo.data().toString());
        QVERIFY(dlg.Disponiveis->viewport()->width() > precisa);
        // Asking for 100 x 100 snaps back to the opening size, which acts as the minimum.
        dlg.Dialogo.resize(100, 100);
        QTRY_COMPARE(dlg.Dialogo.size(), inicial);
        dlg.Dialogo.reject();
    });
    a.Imprime();
    QCOMPARE(a.d->Erros(), QStringList());
}

void TstImprime::pdfRecusado_data()
{
    // alvo picks what stands at the PDF path, and motivo is a word the error must contain. The
    // targets are the card file by its own path, a symbolic or hard link to it, a FIFO, a link to
    // /dev/null, a folder, or the print work file.
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("o arquivo de cartões") << "cartoes"
                                          << "arquivo de cartões";
    QTest::newRow("ligação ao arquivo de cartões") << "ligacao"
                                                   << "arquivo de cartões";
    QTest::newRow("outro nome do arquivo de cartões") << "fisica"
                                                      << "arquivo de cartões";
    QTest::newRow("FIFO") << "fifo"
                          << "FIFO";
    QTest::newRow("ligação a /dev/null") << "dispositivo"
                                         << "dispositivo";
    QTest::newRow("pasta") << "pasta"
                           << "pasta";
    QTest::newRow("o arquivo de trabalho da impressão") << "bak"
                                                        << "arquivo de trabalho da impressão";
}

// A PDF output that would take the place of the open card file (by any
// name) or of something that is not a regular file is refused with a
// message before anything is written: the cards keep their bytes, the
// FIFO (never opened, so nothing hangs), link or folder stays what it was,
// and no work file is left.
void TstImprime::pdfRecusado()
{
    QFETCH(QString, alvo);
    QFETCH(QString, motivo);
    Ambiente a;
    a.Abre(Cartoes({"Ana", "Rui", "Eva"}));
    const QByteArray antes = Conteudo(a.Caminho());
    const QString outro = a.pasta.filePath(QStringLiteral("saida.pdf"));
    QString pdf = outro;
    // The "fisica" case uses ::link, a hard link: the card file under a second name with no link
    // to follow.
    if (alvo == QLatin1String("cartoes"))
        pdf = a.Caminho();
    else if (alvo == QLatin1String("bak"))
        pdf = a.Trabalho();
    else if (alvo == QLatin1String("ligacao"))
        QVERIFY(QFile::link(a.Caminho(), outro));
    else if (alvo == QLatin1String("fisica"))
        QCOMPARE(::link(QFile::encodeName(a.Caminho()).constData(), QFile::encodeName(outro).constData()), 0);
    else if (alvo == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(outro).constData(), 0644), 0);
    else if (alvo == QLatin1String("dispositivo"))
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), outro));
    else
        QVERIFY(QDir(a.pasta.path()).mkdir(QStringLiteral("saida.pdf")));
    // The folder snapshot is taken after the target is made; it must be the same after the refused
    // print.
    const QStringList pasta = Listagem(a.pasta.path());

    ImprimeTodosEmPdf(a, pdf);

    QCOMPARE(a.d->Erros().size(), 1);
    QVERIFY2(a.d->Erros().constFirst().contains(motivo), qPrintable(a.d->Erros().constFirst()));
    QVERIFY2(a.d->Erros().constFirst().contains(QStringLiteral("nada foi gravado")),
             qPrintable(a.d->Erros().constFirst()));
    QCOMPARE(Conteudo(a.Caminho()), antes);
    QCOMPARE(Listagem(a.pasta.path()), pasta);
}

void TstImprime::pdfSubstituido_data()
{
    QTest::addColumn<bool>("ligacao");
    QTest::addColumn<int>("modo"); // of the existing file; 0: none before
    QTest::addColumn<int>("copias");
    QTest::newRow("arquivo comum 0640") << false << 0640 << 1;
    QTest::newRow("por uma ligação, 0604") << true << 0604 << 1;
    QTest::newRow("duas cópias por uma ligação") << true << 0640 << 2;
    QTest::newRow("arquivo novo") << false << 0 << 1;
}

// The PDF is written through a link (the link stays, its target becomes the
// report) and keeps the old file's mode, also when pdfunite assembles the
// copies; a new file gets the umask's mode. No work file is left.
void TstImprime::pdfSubstituido()
{
    QFETCH(bool, ligacao);
    QFETCH(int, modo);
    QFETCH(int, copias);
    Ambiente a;
    a.Abre(Cartoes({"Ana", "Rui", "Eva"}));
    QVERIFY(QDir(a.pasta.path()).mkdir(QStringLiteral("real")));
    const QString real = a.pasta.filePath(QStringLiteral("real/relatório.pdf"));
    const QString pdf = ligacao ? a.pasta.filePath(QStringLiteral("saida.pdf")) : real;
    // chmod sets the exact mode, which file creation would filter through the umask.
    if (modo != 0) {
        QFile antigo(real);
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
        antigo.close();
        QCOMPARE(::chmod(QFile::encodeName(real).constData(), mode_t(modo)), 0);
    }
    // The link target is relative and resolves against the link's own folder, so saida.pdf points
    // at real/relatório.pdf.
    if (ligacao)
        QVERIFY(QFile::link(QStringLiteral("real/relatório.pdf"), pdf));

    ImprimeTodosEmPdf(a, pdf, copias);

    QCOMPARE(a.d->Erros(), QStringList());
    QVERIFY(Conteudo(real).startsWith("%PDF"));
    QCOMPARE(QFileInfo(pdf).isSymLink(), ligacao);
    if (ligacao)
        QCOMPARE(QFileInfo(pdf).symLinkTarget(), real);
    // The umask can only be read by setting it, so it is set and put back at once. A new file is
    // expected at 0666 minus the masked bits, e.g. 0644 under a mask of 022.
    const mode_t mascara = ::umask(022);
    ::umask(mascara);
    QCOMPARE(Modo(real), modo != 0 ? unsigned(modo) : unsigned(0666 & ~mascara));
    // Only the report is left in real/, with no hidden work file beside it.
    QCOMPARE(QDir(a.pasta.filePath(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("relatório.pdf")});
}

void TstImprime::pdfQueFalhaDeixaOAntigo_data()
{
    QTest::addColumn<int>("passo"); // TArquivoRegistros::Passo of the PDF's work file; -1: Cancel
    QTest::newRow("renomeação") << int(TArquivoRegistros::Passo::Renomeia);
    QTest::newRow("dono e permissões") << int(TArquivoRegistros::Passo::Identidade);
    QTest::newRow("cancelado") << -1;
}

// A report that fails at the last step, or is stopped, leaves the old PDF
// as it was and no work file beside it.
void TstImprime::pdfQueFalhaDeixaOAntigo()
{
    QFETCH(int, passo);
    Ambiente a;
    a.Abre(Cartoes({"Ana", "Rui", "Eva"}));
    const QString pdf = a.pasta.filePath(QStringLiteral("saida.pdf"));
    {
        // The enclosing block closes the file, so its six bytes are on disk before the folder is
        // listed.
        QFile antigo(pdf);
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }
    const QStringList pasta = Listagem(a.pasta.path());
    // canonicalFilePath resolves any link in the temporary folder's path, so the prefix matches
    // the hidden work file written beside the PDF.
    const QString prefixo = QFileInfo(a.pasta.path()).canonicalFilePath() + QStringLiteral("/.saida.pdf.cartoes-");
    TArquivoRegistros::DefineInjetor([=](TArquivoRegistros::Passo p, const QString &caminho) {
        // passo is -1 in the cancel row, which matches no step, so nothing is injected there.
        return int(p) == passo && caminho.startsWith(prefixo) ? EIO : 0;
    });
    // Stopped while the report is laid out, once the cards are copied.
    ImprimeTodosEmPdf(a, pdf, 1, [passo] {
        // Armed just before the confirmation's OK; it answers true for every progress value,
        // stopping the report.
        if (passo < 0)
            TProgresso::DefineCancelamentoTeste([](qint64) { return true; });
    });
    // Both hooks are cleared here, since cleanup() resets only the injector.
    TProgresso::DefineCancelamentoTeste({});
    TArquivoRegistros::DefineInjetor({});

    // A cancel is not an error, while a failed step gives exactly one.
    QCOMPARE(a.d->Erros().size(), passo < 0 ? 0 : 1);
    QCOMPARE(Conteudo(pdf), QByteArray("antigo"));
    QCOMPARE(Listagem(a.pasta.path()), pasta);
}

// QTEST_MAIN creates the application that the widgets need and runs each private slot as a test,
// feeding each *_data slot's rows to the slot of the same name.
QTEST_MAIN(TstImprime)
#include "tst_imprime.moc"
