// SPDX-License-Identifier: GPL-3.0-or-later
// Which slot is selected, and what the card commands offer for it, after
// every command that loads a page or a card; and the bytes New writes from
// the window's one record buffer. The window is read and driven only by
// object and action names.

#include "widgets/NomesObjetos.h"
#include "widgets/TEstilo.h"
#include "storage/TCartao.h"
#include "support/Apoio.h"
#include "support/TesteJanela.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace teste_janela;

// Dialogs answered through the seam, by object name.
const QString DialogoOrganiza = QStringLiteral("TDialogoOrganiza");

// Names of different lengths, so that each card leaves its own residue
// behind the name; sorted, they come out in the reverse order.
const QStringList Nomes{"Hugo", "Gil", "Fabiana", "Eva", "Davi", "Caio", "Bia", "Ana"};

// Card i of a fixture: "a" active, "e" deleted, one letter a card. Its
// number is not its place, and its alignment bytes are its own.
TCartao CartaoDaLista(const QString &tipos, int i)
{
    TCartao c = apoio_comum::Cartao(100 + i, Nomes.at(i), tipos.at(i) == u'e' ? 1 : 0);
    c.Alinhamento = {uint8_t(0x10 + i), 0xA5};
    return c;
}

QList<TCartao> Lista(const QString &tipos)
{
    QList<TCartao> lista;
    for (int i = 0; i < tipos.size(); ++i)
        lista << CartaoDaLista(tipos, i);
    return lista;
}

struct Ambiente : apoio_comum::JanelaComEditor
{
    Ambiente()
    {
        d->executores[DialogoOrganiza] = [](QDialog &dlg) {
            apoio_comum::Clica(dlg, "BotaoOk");
            return dlg.result();
        };
    }

    // Shows the window and opens the cards through the open command.
    bool Abre(const QList<TCartao> &cartoes)
    {
        if (!apoio_comum::GravaCartoes(Caminho(), cartoes))
            return false;
        janela.show();
        if (!QTest::qWaitForWindowActive(&janela))
            return false;
        d->arquivosEscolhidos.enqueue(Caminho());
        return Aciona(janela, "AbrirArquivo") && d->Erros().isEmpty();
    }

    // The editor's next showing types `textos` into its boxes, in row
    // order, and confirms with Enter.
    void DigitaNoEditor(const QStringList &textos)
    {
        Dirige([textos](QDialog &editor) {
            for (int i = 0; i < textos.size(); ++i) {
                auto *caixa = Widget<QLineEdit>(editor, objeto::CamposEditor[i]);
                if (!caixa)
                    return;
                if (textos.at(i) == QLatin1String("="))
                    continue;
                caixa->selectAll();
                if (textos.at(i).isEmpty())
                    QTest::keyClick(caixa, Qt::Key_Delete);
                else
                    apoio_comum::Digita(caixa, textos.at(i));
            }
            apoio_comum::Tecla(Qt::Key_Return);
        });
    }

    // Page keys and clicks on a slot, one step a word: "PgDn", "PgUp",
    // "volta" (PgUp on page 1, answering yes to going round), "Home" and
    // "End" (with Ctrl), "clica3" (a click on slot 3).
    bool Navega(const QString &passos)
    {
        for (const QString &passo : passos.split(u' ', Qt::SkipEmptyParts)) {
            if (passo.startsWith(QLatin1String("clica"))) {
                QPlainTextEdit *memo = Slot(janela, passo.mid(5).toInt());
                if (!memo)
                    return false;
                QTest::mouseClick(memo->viewport(), Qt::LeftButton);
                continue;
            }
            QWidget *foco = QApplication::focusWidget();
            if (!foco)
                return false;
            if (passo == QLatin1String("PgDn"))
                QTest::keyClick(foco, Qt::Key_PageDown);
            else if (passo == QLatin1String("PgUp"))
                QTest::keyClick(foco, Qt::Key_PageUp);
            else if (passo == QLatin1String("volta")) {
                d->respostasConfirmacao.enqueue(true);
                QTest::keyClick(foco, Qt::Key_PageUp);
            } else if (passo == QLatin1String("Home"))
                QTest::keyClick(foco, Qt::Key_Home, Qt::ControlModifier);
            else if (passo == QLatin1String("End"))
                QTest::keyClick(foco, Qt::Key_End, Qt::ControlModifier);
            else
                return false;
        }
        return d->Erros().isEmpty();
    }

    // "2 Ana e 001": the raised slot, the first line it shows, what it shows
    // ("a" active, "e" deleted, "-" nothing), and the enabling of Alter,
    // Remove and Recover.
    QString Selecao()
    {
        const int k = SlotSelecionado(janela);
        if (k < 0)
            return QStringLiteral("?");
        if (k == 0)
            return QStringLiteral("0 - - ") + Habilitacao(janela);
        const QPlainTextEdit *memo = Slot(janela, k);
        const QString texto = memo->toPlainText();
        if (texto.isEmpty())
            return QStringLiteral("%1 - - ").arg(k) + Habilitacao(janela);
        const bool excluido = memo->palette().color(QPalette::Text) == TEstilo::Vinho;
        return QStringLiteral("%1 %2 %3 %4")
            .arg(k)
            .arg(texto.section(u'\n', 0, 0), excluido ? QStringLiteral("e") : QStringLiteral("a"), Habilitacao(janela));
    }

    // The first line of every slot, "-" for an empty one.
    QStringList Pagina()
    {
        QStringList linhas;
        for (int k = 1; k <= Slots; ++k) {
            const QPlainTextEdit *memo = Slot(janela, k);
            if (!memo)
                return {};
            const QString texto = memo->toPlainText();
            linhas << (texto.isEmpty() ? QStringLiteral("-") : texto.section(u'\n', 0, 0));
        }
        return linhas;
    }
};

} // namespace

class TstSelecao : public QObject
{
    Q_OBJECT

private slots:
    void aposCarregarPagina_data();
    void aposCarregarPagina();
    void aposComando_data();
    void aposComando();
    void cartaoGravadoSemResiduo_data();
    void cartaoGravadoSemResiduo();
};

void TstSelecao::aposCarregarPagina_data()
{
    QTest::addColumn<QString>("cartoes");
    QTest::addColumn<QString>("passos");
    QTest::addColumn<QString>("pagina"); // first line of slots 1 to 6
    QTest::addColumn<QString>("selecao");

    const QString oito = QStringLiteral("aaaaaaaa");
    const QString pagina1 = QStringLiteral("Hugo Gil Fabiana Eva Davi Caio");
    const QString pagina2 = QStringLiteral("Bia Ana - - - -");
    QTest::newRow("open") << oito << "" << pagina1 << "1 Hugo a 110";
    QTest::newRow("open, first card deleted") << "eaaaaaaa"
                                              << "" << pagina1 << "1 Hugo e 001";
    QTest::newRow("next page") << oito << "PgDn" << pagina2 << "2 Ana a 110";
    QTest::newRow("next page, last card deleted") << "aaaaaaae"
                                                  << "PgDn" << pagina2 << "2 Ana e 001";
    QTest::newRow("next, then previous page") << oito << "PgDn PgUp" << pagina1 << "6 Caio a 110";
    QTest::newRow("previous page from page 1 goes round") << oito << "volta" << pagina2 << "2 Ana a 110";
    QTest::newRow("previous page from a click on slot 1") << oito << "PgDn clica1 PgUp" << pagina1 << "6 Caio a 110";
    QTest::newRow("page of the last card") << oito << "End" << pagina2 << "2 Ana a 110";
    QTest::newRow("first page") << oito << "PgDn Home" << pagina1 << "6 Caio a 110";
    QTest::newRow("first page, its last card deleted") << "aaaaaeaa"
                                                       << "PgDn Home" << pagina1 << "6 Caio e 001";
    QTest::newRow("page 1 again after a click on slot 2") << oito << "clica2 Home" << pagina1 << "6 Caio a 110";
    // One page of cards: no page to turn to, so the page keys do nothing.
    QTest::newRow("four cards: no page 2") << "aaaa"
                                           << "Home"
                                           << "Hugo Gil Fabiana Eva - -"
                                           << "1 Hugo a 110";
    QTest::newRow("six cards: no page 2") << "aaaaaa"
                                          << "PgDn" << pagina1 << "1 Hugo a 110";
    QTest::newRow("six cards, a click on slot 4: no page 2") << "aaaaaa"
                                                             << "clica4 PgDn" << pagina1 << "4 Eva a 110";
}

// A page loads its slots in order and the last one loaded is selected;
// opening a file selects slot 1.
void TstSelecao::aposCarregarPagina()
{
    QFETCH(QString, cartoes);
    QFETCH(QString, passos);
    QFETCH(QString, pagina);
    QFETCH(QString, selecao);

    Ambiente a;
    QVERIFY(a.Abre(Lista(cartoes)));
    QVERIFY(a.Navega(passos));
    QCOMPARE(a.Pagina(), pagina.split(u' '));
    QCOMPARE(a.Selecao(), selecao);
}

void TstSelecao::aposComando_data()
{
    QTest::addColumn<QString>("cartoes");
    QTest::addColumn<QString>("passos"); // before the command, as in aposCarregarPagina
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<QString>("selecao");

    QTest::newRow("new, page with free slots") << "aaaa"
                                               << ""
                                               << "Novo"
                                               << "Hugo Gil Fabiana Eva Zé -"
                                               << "5 Zé a 110";
    QTest::newRow("new, with a deleted card selected") << "aaae"
                                                       << "clica4"
                                                       << "Novo"
                                                       << "Hugo Gil Fabiana Eva Zé -"
                                                       << "5 Zé a 110";
    QTest::newRow("new on page 2") << "aaaaaaaa"
                                   << "PgDn"
                                   << "Novo"
                                   << "Bia Ana Zé - - -"
                                   << "3 Zé a 110";
    QTest::newRow("new on a full page") << "aaaaaaaa"
                                        << "clica3"
                                        << "Novo"
                                        << "Bia Ana Zé - - -"
                                        << "3 Zé a 110";
    QTest::newRow("remove the selected card") << "aaaaaaaa"
                                              << "PgDn"
                                              << "Remover"
                                              << "Bia Ana - - - -"
                                              << "2 Ana e 001";
    QTest::newRow("remove a clicked card") << "aaaaaaaa"
                                           << "clica3"
                                           << "Remover"
                                           << "Hugo Gil Fabiana Eva Davi Caio"
                                           << "3 Fabiana e 001";
    QTest::newRow("recover") << "aaae"
                             << "clica4"
                             << "Recuperar"
                             << "Hugo Gil Fabiana Eva - -"
                             << "4 Eva a 110";
    // The editor opens with the name selected: what is typed replaces it.
    QTest::newRow("alter") << "aaaa"
                           << "clica2"
                           << "Atualizar"
                           << "Hugo Zé Fabiana Eva - -"
                           << "2 Zé a 110";
    QTest::newRow("organize from page 2") << "aaaaaaaa"
                                          << "PgDn"
                                          << "Organiza"
                                          << "Ana Bia Caio Davi Eva Fabiana"
                                          << "6 Fabiana a 110";
    QTest::newRow("organize, sixth card deleted") << "aaeaaaaa"
                                                  << "clica1"
                                                  << "Organiza"
                                                  << "Ana Bia Caio Davi Eva Fabiana"
                                                  << "6 Fabiana e 001";
}

// New shows the page that holds the new card and selects it;
// Remove, Recover and Alter keep the slot, showing the card's new state;
// organize shows page 1 with its last loaded slot selected.
void TstSelecao::aposComando()
{
    QFETCH(QString, cartoes);
    QFETCH(QString, passos);
    QFETCH(QString, acao);
    QFETCH(QString, pagina);
    QFETCH(QString, selecao);

    Ambiente a;
    QVERIFY(a.Abre(Lista(cartoes)));
    QVERIFY(a.Navega(passos));
    // Typed after the name that an alter shows; a remove or recover types nothing.
    const bool digita = acao == QLatin1String("Novo") || acao == QLatin1String("Atualizar");
    a.DigitaNoEditor(digita ? QStringList{QStringLiteral("Zé")} : QStringList{});
    QVERIFY(Aciona(a.janela, acao.toLatin1().constData()));
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(a.Pagina(), pagina.split(u' '));
    QCOMPARE(a.Selecao(), selecao);
}

void TstSelecao::cartaoGravadoSemResiduo_data()
{
    QTest::addColumn<QString>("cartoes");
    QTest::addColumn<bool>("outroArquivo"); // a card of another file viewed first
    QTest::addColumn<QString>("passos");
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QStringList>("digitados"); // each box's new text; "=" leaves it
    QTest::addColumn<int>("gravado");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("marca");

    const QStringList novos{"Zé", "", "Rua B", "", "", "555", "x"};
    const QStringList iguais{"=", "=", "=", "=", "=", "=", "="};
    QStringList curto = iguais;
    curto[0] = QStringLiteral("Al");
    curto[6] = QString();
    const QStringList doCartao1{"Gil", "linha 1", "linha 2", "linha 3", "linha 4", "linha 5", "linha 6"};
    QStringList doCartao1Curto = doCartao1;
    doCartao1Curto[0] = QStringLiteral("Al");
    doCartao1Curto[6] = QString();
    const QStringList doCartao0{"Hugo", "linha 1", "linha 2", "linha 3", "linha 4", "linha 5", "linha 6"};

    QTest::newRow("novo depois de ver a página") << "aaaa" << false << "clica2"
                                                 << "Novo" << novos << 4 << novos << 4 << 0;
    QTest::newRow("novo depois de ver outro arquivo") << "aa" << true << ""
                                                      << "Novo" << novos << 2 << novos << 2 << 0;
    QTest::newRow("altera para textos mais curtos") << "aaa" << false << "clica2"
                                                    << "Atualizar" << curto << 1 << doCartao1Curto << 1 << 0;
    QTest::newRow("altera sem mudar nada") << "aaa" << false << "clica2"
                                           << "Atualizar" << iguais << 1 << doCartao1 << 1 << 0;
    QTest::newRow("remove") << "aaa" << false << "clica1"
                            << "Remover" << QStringList() << 0 << doCartao0 << 100 << 1;
    QTest::newRow("recupera") << "eaa" << false << "clica1"
                              << "Recuperar" << QStringList() << 0 << doCartao0 << 100 << 0;
}

// A card written (new, altered, removed, recovered) holds its texts and
// zeros: behind each text and in its alignment bytes, nothing erased from
// it and nothing of a card read before survives. Every other card keeps
// its bytes exactly.
void TstSelecao::cartaoGravadoSemResiduo()
{
    QFETCH(QString, cartoes);
    QFETCH(bool, outroArquivo);
    QFETCH(QString, passos);
    QFETCH(QString, comando);
    QFETCH(QStringList, digitados);
    QFETCH(int, gravado);
    QFETCH(QStringList, textos);
    QFETCH(int, numero);
    QFETCH(int, marca);

    Ambiente a;
    if (outroArquivo) {
        // Viewed first, with a card selected: its bytes must not reach the other file.
        QVERIFY(a.Abre(Lista(QStringLiteral("aaaaaa"))));
        QVERIFY(a.Navega(QStringLiteral("clica3")));
        const QString outro = QFileInfo(a.Caminho()).dir().filePath(QStringLiteral("OUTRO.TXT"));
        QVERIFY(apoio_comum::GravaCartoes(outro, Lista(cartoes)));
        a.d->arquivosEscolhidos.enqueue(outro);
        QVERIFY(Aciona(a.janela, "AbrirArquivo"));
        QCOMPARE(a.d->Erros(), QStringList());
    } else {
        QVERIFY(a.Abre(Lista(cartoes)));
    }
    const QString caminho = a.Sessao().Caminho();
    const QByteArray antes = apoio_comum::Conteudo(caminho);
    QVERIFY(a.Navega(passos));
    a.DigitaNoEditor(digitados);
    QVERIFY(Aciona(a.janela, comando.toLatin1().constData()));
    QCOMPARE(a.d->Erros(), QStringList());

    TCartao esperado; // every byte zero but what is set here
    esperado.Numero = numero;
    for (int i = 0; i < TCartao::NumeroCampos; ++i)
        esperado.CampoTexto(i).DefineTexto(textos.at(i));
    esperado.Excluido = uint8_t(marca);
    const QByteArray depois = apoio_comum::Conteudo(caminho);
    const int r = TCartao::TamanhoRegistro;
    QCOMPARE(depois.size(), std::max<int>(antes.size(), (gravado + 1) * r));
    QCOMPARE(depois.mid(gravado * r, r).toHex(' '), QByteArray(esperado.ParaBytes().data(), r).toHex(' '));
    QCOMPARE(depois.left(gravado * r), antes.left(gravado * r));
    QCOMPARE(depois.mid((gravado + 1) * r), antes.mid((gravado + 1) * r));
    QVERIFY(!depois.mid(gravado * r, r).contains("antigo"));
}

QTEST_MAIN(TstSelecao)
#include "tst_selecao.moc"
