// SPDX-License-Identifier: GPL-3.0-or-later
// The card editor through its real widgets: the 30-character limit, the
// code-page filter, its keys, and how it behaves when the card file fails.

#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"
#include "support/Apoio.h"
#include "support/InjetorGuarda.h"
#include "support/TDialogosTeste.h"
#include "support/TesteJanela.h"
#include "widgets/NomesObjetos.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <functional>
#include <memory>

namespace {

using apoio_comum::Conteudo;
using apoio_comum::Digita;
using apoio_comum::Tecla;
using teste_janela::Widget;

// The editor's rows, in the card's field order.
const auto &NomesCampos = objeto::CamposEditor;
// Label names in the same order as NomesCampos, so forma pairs the label and the box at the same
// index i.
const auto &NomesRotulos = objeto::RotulosEditor;

// Looks a box up by its object name; forma and edicao check the pointer with QVERIFY before they
// use it.
QLineEdit *Campo(QDialog &editor, const char *nome)
{
    return Widget<QLineEdit>(editor, nome);
}

QPushButton *Botao(QDialog &editor, const char *nome)
{
    return Widget<QPushButton>(editor, nome);
}

// Returns the seven boxes in card field order; escritaFalha walks this list to check that every
// box is enabled again after a failed write.
QList<QLineEdit *> Campos(QDialog &editor)
{
    QList<QLineEdit *> campos;
    for (const char *nome : NomesCampos)
        campos << Campo(editor, nome);
    return campos;
}

using apoio_comum::Cartao;

using Ambiente = apoio_comum::JanelaComEditor;

// Builds an injector that fails one step only: the step equal to passo returns erro and every
// other step returns 0; the path argument is ignored. For example, FalhaEm(Passo::Escreve, EIO)
// makes each write fail with EIO while reads still succeed.
TArquivoRegistros::Injetor FalhaEm(TArquivoRegistros::Passo passo, int erro)
{
    return [passo, erro](TArquivoRegistros::Passo p, const QString &) { return p == passo ? erro : 0; };
}

} // namespace

// Each slot builds its own Ambiente, so no test sees another's file, window or editor.
class TstCadast : public QObject
{
    Q_OBJECT

private slots:
    void forma();
    void teclasDoDialogo();
    void primeiroNovoDigitadoDeImediato();
    void focoAoReabrir();
    void edicao_data();
    void edicao();
    void altO_data();
    void altO();
    void leituraFalha_data();
    void leituraFalha();
    void escritaFalha_data();
    void escritaFalha();
    void textoPostoPeloProgramaForaDoCodigo();
    void focoPorOperacao_data();
    void focoPorOperacao();
    void controlesDoArquivo();
    void okDoEditorFechado_data();
    void okDoEditorFechado();
};

// The editor has a fixed size (minimum equals maximum at 281x202). Each of its seven rows is
// checked for label text with mnemonic, label-to-box buddy, alignment, box size and colours.
void TstCadast::forma()
{
    Ambiente a;
    QDialog &c = a.Editor();
    QCOMPARE(c.size(), QSize(281, 202));
    QCOMPARE(c.minimumSize(), c.maximumSize());
    const QStringList legendas{"&Nome:",    "&Endereço 1:", "En&dereço 2:", "Ende&reço 3:",
                               "E&mpresa:", "&Telefone:",   "&Observação:"};
    // Seven iterations, one per entry of legendas and per card field.
    for (int i = 0; i < 7; ++i) {
        const QLabel *rotulo = Widget<QLabel>(c, NomesRotulos[i]);
        const QLineEdit *campo = Campo(c, NomesCampos[i]);
        QVERIFY(rotulo && campo);
        QCOMPARE(rotulo->text(), legendas[i]);
        QCOMPARE(rotulo->buddy(), campo);
        // QRect::right() is left + width - 1, so adding 1 gives the label's exclusive right edge,
        // which must be x = 81 on every row.
        QCOMPARE(rotulo->geometry().right() + 1, 81);
        QCOMPARE(campo->geometry().size(), QSize(187, 21));
        // Box text is drawn navy (0, 0, 128) and labels maroon (128, 0, 0).
        QCOMPARE(campo->palette().color(QPalette::Text), QColor(0, 0, 128));
        QCOMPARE(rotulo->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    }
    const QPushButton *ok = Botao(c, objeto::BotaoOk);
    const QPushButton *cancela = Botao(c, objeto::BotaoCancela);
    QVERIFY(ok && cancela);
    QCOMPARE(ok->text(), QStringLiteral("&OK"));
    QCOMPARE(cancela->text(), QStringLiteral("&Cancelar"));
    // OK is the default button, which is why the Return key confirms in the other tests.
    QVERIFY(ok->isDefault());
    QVERIFY(!ok->icon().isNull());
    QVERIFY(!cancela->icon().isNull());
}

// First showing: focus on the name box; Tab runs through the boxes, Cancel, OK; Esc cancels.
void TstCadast::teclasDoDialogo()
{
    Ambiente a;
    // An empty file, so "Novo" is the command that shows the editor here.
    a.Abre({});
    QStringList foco;
    int resultado = 0;
    a.Dirige(
        [&](QDialog &c) {
            // The first entry is the focus before any key is pressed, which must already be the
            // name box.
            foco << QApplication::focusWidget()->objectName();
            Campo(c, objeto::CampoNome)->setFocus();
            // Eight Tabs give eight more entries: the six other boxes, then Cancel, then OK, so
            // the list ends with nine names.
            for (int i = 0; i < 8; ++i) {
                Tecla(Qt::Key_Tab);
                foco << QApplication::focusWidget()->objectName();
            }
            Tecla(Qt::Key_Escape);
        },
        &resultado);
    // The step set with Dirige runs only when this command shows the editor; the result is read
    // only after Aciona returns.
    QVERIFY(teste_janela::Aciona(a.janela, "Novo"));
    QCOMPARE(resultado, int(QDialog::Rejected));
    QCOMPARE(foco, QStringList({objeto::CampoNome, objeto::CampoEnder1, objeto::CampoEnder2, objeto::CampoEnder3,
                                objeto::CampoEmpres, objeto::CampoTelef, objeto::CampoObserv, objeto::BotaoCancela,
                                objeto::BotaoOk}));
    // The title is checked after the dialog has closed, so it stays set once the New showing is
    // over.
    QCOMPARE(a.Editor().windowTitle(), QStringLiteral("Inclui Cartão"));
}

// The first New of a run, typed the moment it opens: every key goes into
// the name, the space included, and Enter writes that card.
void TstCadast::primeiroNovoDigitadoDeImediato()
{
    Ambiente a;
    a.Abre({Cartao(0, QStringLiteral("Ana"))});
    // Keys go to whatever holds focus the moment the dialog runs, with no setFocus first, so focus
    // must already be in the name box.
    a.Dirige([](QDialog &) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bia Lima"));
        Tecla(Qt::Key_Return);
    });
    QVERIFY(teste_janela::Aciona(a.janela, "Novo"));
    // The file held one card, so a second record at index 1 shows that Return wrote the new card
    // with all of the typed text.
    const QList<TCartao> cartoes = apoio_comum::LeCartoes(a.Caminho());
    QCOMPARE(cartoes.size(), 2);
    QCOMPARE(cartoes.at(1).Nome.Texto(), QStringLiteral("Bia Lima"));
}

// Shown again with disabled boxes, the editor has OK focused whatever was
// focused before, so Enter confirms the remove.
void TstCadast::focoAoReabrir()
{
    Ambiente a;
    a.Abre({Cartao(0, QStringLiteral("Ana"))});
    // First showing, through Atualizar: focus is left on Ender1 when Escape closes it, to see
    // whether the next showing keeps it.
    a.Dirige([](QDialog &c) {
        Campo(c, objeto::CampoEnder1)->setFocus();
        Tecla(Qt::Key_Escape);
    });
    QVERIFY(teste_janela::Aciona(a.janela, "Atualizar"));
    QString foco;
    a.Dirige([&](QDialog &) {
        foco = QApplication::focusWidget()->objectName();
        // Return must press OK, because the Remover showing puts focus on OK.
        Tecla(Qt::Key_Return);
    });
    QVERIFY(teste_janela::Aciona(a.janela, "Remover"));
    QCOMPARE(foco, QLatin1String(objeto::BotaoOk));
    // The first record's byte at OffsetExcluido becomes 1 when the remove is confirmed.
    QCOMPARE(Conteudo(a.Caminho()).at(TCartao::OffsetExcluido), '\1');
}

// Each row gives the Empresa box's starting text and cursor, how the input arrives, the text
// expected afterwards and how many beeps the refusal or cut must make.
void TstCadast::edicao_data()
{
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("modo"); // "tecla", "cola", "programa"
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<int>("beeps");

    // Exactly 30 characters, the box's limit.
    const QString trinta = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    // 45 characters; left(30) is the part a 30-character box keeps.
    const QString q45 = QStringLiteral("123456789 123456789 123456789 123456789 12345");
    const QString acentos29 = QStringLiteral("João Conceição Ávila Müller ç"); // 29 characters
    QTest::newRow("31st typed at the end is dropped") << trinta << 30 << "tecla"
                                                      << "x" << trinta << 1;
    // With the cursor at 5, "x" is inserted after "ABCDE"; mid(5, 24) keeps "F" up to "2", so the
    // 30th character "3" is pushed out: 5 + 1 + 24 = 30, with one beep.
    QTest::newRow("typed in the middle pushes the last out")
        << trinta << 5 << "tecla"
        << "x" << QString(trinta.left(5) + "x" + trinta.mid(5, 24)) << 1;
    QTest::newRow("45 pasted into an empty box") << "" << 0 << "cola" << q45 << q45.left(30) << 1;
    QTest::newRow("exactly 30 typed") << "" << 0 << "tecla" << trinta << trinta << 0;
    // 29 precomposed characters plus "!" make exactly 30, so the accents count one each and there
    // is no beep.
    QTest::newRow("accented letters count one") << acentos29 << 29 << "tecla"
                                                << "!" << QString(acentos29 + "!") << 0;
    // Text set by the program is also cut to 30, and it beeps like typing.
    QTest::newRow("40 put by the program") << "" << 0 << "programa" << QString(q45.left(40)) << q45.left(30) << 1;
    // Refused, and the cursor stays at 1, which the check after the comparisons requires.
    QTest::newRow("typed char outside the code page") << "Jo" << 1 << "tecla"
                                                      << "ł"
                                                      << "Jo" << 1;
    QTest::newRow("CJK typed") << "Jo" << 2 << "tecla"
                               << "中"
                               << "Jo" << 1;
    QTest::newRow("emoji in one key event") << "Jo" << 2 << "tecla"
                                            << "😀"
                                            << "Jo" << 1;
    QTest::newRow("euro sign is in the code page") << "Jo" << 2 << "tecla"
                                                   << "€"
                                                   << "Jo€" << 0;
    // One character the code page lacks refuses the whole paste, not just that character.
    QTest::newRow("paste mixing good and bad is refused whole") << "Jo" << 2 << "cola"
                                                                << "Łódź"
                                                                << "Jo" << 1;
    // The bad character refuses the paste before any cut to 30 happens, so the box stays empty.
    QTest::newRow("long paste with one bad char: refused, no cut")
        << "" << 0 << "cola" << QString(q45 + "ł") << "" << 1;
    QTest::newRow("accented paste is taken") << "Jo" << 2 << "cola"
                                             << " São Paulo"
                                             << "Jo São Paulo" << 0;
    QTest::newRow("typed control character") << "Jo" << 2 << "tecla"
                                             << "\x01"
                                             << "Jo" << 1;
    QTest::newRow("typed tab character") << "Jo" << 1 << "tecla"
                                         << "\t"
                                         << "Jo" << 1;
    QTest::newRow("typed escape character") << "Jo" << 2 << "tecla"
                                            << "\x1b"
                                            << "Jo" << 1;
    QTest::newRow("paste with a line break inside") << "Jo" << 2 << "cola"
                                                    << "A\nB"
                                                    << "Jo" << 1;
    QTest::newRow("paste with a NUL") << "" << 0 << "cola" << QString(QStringLiteral("A") + QChar(0) + u'B') << "" << 1;
    // Tabs and line breaks at the ends are stripped but the leading space is kept, so "Jo" becomes
    // "Jo Ana".
    QTest::newRow("cell paste loses breaks and tabs at its ends") << "Jo" << 2 << "cola"
                                                                  << "\t Ana\r\n"
                                                                  << "Jo Ana" << 0;
    // A paste that is only a line break strips to nothing and does not beep.
    QTest::newRow("paste of a line break alone") << "Jo" << 2 << "cola"
                                                 << "\n"
                                                 << "Jo" << 0;
    QTest::newRow("decomposed paste is composed") << "" << 0 << "cola"
                                                  << "Jose\u0301"
                                                  << "José" << 0;
    // A combining accent typed after its base letter composes with the letter already in the box.
    QTest::newRow("accent typed after its letter") << "Jose" << 4 << "tecla"
                                                   << "\u0301"
                                                   << "José" << 0;
    QTest::newRow("decomposed, composed in the code page") << "" << 0 << "cola"
                                                           << "z\u030C"
                                                           << "ž" << 0;
    // "c" plus a combining circumflex composes to a letter the code page lacks, so the paste is
    // refused with a beep.
    QTest::newRow("decomposed, composed outside it") << "" << 0 << "cola"
                                                     << "c\u0302"
                                                     << "" << 1;
}

void TstCadast::edicao()
{
    QFETCH(QString, inicial);
    QFETCH(int, cursor);
    QFETCH(QString, modo);
    QFETCH(QString, entrada);
    QFETCH(QString, esperado);
    QFETCH(int, beeps);

    Ambiente a;
    QLineEdit *campo = Campo(a.Editor(), objeto::CampoEmpres);
    QVERIFY(campo);
    campo->setText(inicial);
    campo->setCursorPosition(cursor);
    // Setting the starting text must not beep, so any beep counted later comes only from the
    // input.
    QCOMPARE(a.d->beeps, 0);
    if (modo == "tecla") {
        // An emoji comes as one key event carrying both halves.
        if (entrada.size() == 2 && entrada.at(0).isHighSurrogate())
            QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, entrada, Qt::NoModifier);
        else
            Digita(campo, entrada);
    } else if (modo == "cola") {
        // The paste goes through the clipboard and Ctrl+V, the same route as a user's paste.
        QApplication::clipboard()->setText(entrada);
        QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
    } else {
        // Sets the text directly, with no key event.
        campo->setText(entrada);
    }
    // Text and beep count are compared for every mode.
    QCOMPARE(campo->text(), esperado);
    QCOMPARE(a.d->beeps, beeps);
    if (esperado == inicial && modo != "programa")
        QCOMPARE(campo->cursorPosition(), cursor); // a refused edit leaves the cursor where it was
}

void TstCadast::altO_data()
{
    QTest::addColumn<bool>("remove");
    QTest::newRow("enabled boxes: focus to the remark") << false;
    QTest::newRow("disabled boxes: presses OK") << true;
}

void TstCadast::altO()
{
    // remove chooses the command: Atualizar shows enabled boxes, Remover disabled ones.
    QFETCH(bool, remove);
    Ambiente a;
    const TCartao original = Cartao(0, QStringLiteral("Ana"));
    a.Abre({original});
    QString foco;
    int resultado = 0;
    a.Dirige(
        [&](QDialog &) {
            // Alt+O is the mnemonic of both "&Observação:" and "&OK". processEvents lets the
            // shortcut be delivered before the focus is read.
            Tecla(Qt::Key_O, Qt::AltModifier);
            QApplication::processEvents();
            if (QWidget *f = QApplication::focusWidget())
                foco = f->objectName();
            // With enabled boxes Alt+O only moves focus and the dialog stays open, so Escape
            // closes it; when OK was pressed no modal widget remains.
            if (QApplication::activeModalWidget())
                Tecla(Qt::Key_Escape);
        },
        &resultado);
    QVERIFY(teste_janela::Aciona(a.janela, remove ? "Remover" : "Atualizar"));
    QCOMPARE(a.d->Erros(), QStringList());
    // One record's bytes as the card was first written; the cancelled alter must leave them as
    // they are.
    QByteArray esperado(original.ParaBytes().data(), TCartao::TamanhoRegistro);
    if (remove) {
        QCOMPARE(resultado, int(QDialog::Accepted));
        // A confirmed remove sets the deleted byte and leaves the texts with zeros behind them.
        esperado[TCartao::OffsetExcluido] = 1;
        esperado = apoio_comum::SemResiduo(esperado);
    } else {
        QCOMPARE(resultado, int(QDialog::Rejected));
        QCOMPARE(foco, QLatin1String(objeto::CampoObserv));
    }
    QCOMPARE(Conteudo(a.Caminho()), esperado);
}

void TstCadast::leituraFalha_data()
{
    // clicaOk sets whether the steps press OK, which can only happen if the editor shows.
    QTest::addColumn<bool>("clicaOk");
    QTest::newRow("closes at once as cancelled") << false;
    QTest::newRow("OK pressed before it closes writes nothing") << true;
}

// A card that cannot be read is never offered: the command ends with the
// read's error before the editor shows, so nothing of the editor's previous
// use can be written as that card.
void TstCadast::leituraFalha()
{
    QFETCH(bool, clicaOk);
    Ambiente a;
    a.Abre({Cartao(0, QStringLiteral("Ana")), Cartao(1, QStringLiteral("Bruno"))});
    // Slot 2 holds Bruno; clicking its viewport selects it before the alter.
    QTest::mouseClick(teste_janela::Slot(a.janela, 2)->viewport(), Qt::LeftButton);
    // Escape cancels, and the boxes keep Bruno's texts for the next showing.
    a.Dirige([](QDialog &) { Tecla(Qt::Key_Escape); }); // leaves Bruno's texts in the boxes
    QVERIFY(teste_janela::Aciona(a.janela, "Atualizar"));
    QCOMPARE(Campo(a.Editor(), objeto::CampoNome)->text(), QStringLiteral("Bruno"));
    // With Ana selected, an editor that reused those boxes would write Bruno's texts into Ana's
    // record.
    QTest::mouseClick(teste_janela::Slot(a.janela, 1)->viewport(), Qt::LeftButton); // select Ana
    QCOMPARE(a.Sessao().SlotSelecionado(), 1);
    const QByteArray antes = Conteudo(a.Caminho());

    int resultado = 0;
    a.Dirige(
        [clicaOk](QDialog &c) {
            if (clicaOk)
                QTest::keyClick(Botao(c, objeto::BotaoOk), Qt::Key_Return);
        },
        &resultado, false);
    {
        // The reload after OK reads again and fails in its turn.
        // The first read, the check that the file still holds the card the
        // slot shows, goes through; the editor's own read fails.
        int leituras = 0;
        // The && short-circuits, so the counter rises only on read steps; the first read returns 0
        // and every later read returns EIO. The guard sits in its own block so that its lifetime
        // ends with this command.
        InjetorGuarda falha([&leituras](TArquivoRegistros::Passo p, const QString &) {
            return p == TArquivoRegistros::Passo::Le && ++leituras > 1 ? EIO : 0;
        });
        QVERIFY(teste_janela::Aciona(a.janela, "Atualizar"));
    }
    // Exactly one error, the failed read; the editor never got the chance to write.
    QCOMPARE(a.d->Erros(), QStringList{QStringLiteral("I/O error 5 (Erro de entrada/saída)")});
    // resultado stays at its starting 0 because no showing of the editor ever set it.
    QCOMPARE(resultado, 0); // the editor never showed
    QCOMPARE(Conteudo(a.Caminho()), antes);
    // The slot's first line still shows Ana.
    QCOMPARE(teste_janela::Slot(a.janela, 1)->toPlainText().section(u'\n', 0, 0), QStringLiteral("Ana"));
}

void TstCadast::escritaFalha_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<bool>("falhaRecarga");
    // Each command ends in a write of the card the editor shows; the last row also fails the
    // reload that follows.
    QTest::newRow("new") << "Novo" << false;
    QTest::newRow("alter") << "Atualizar" << false;
    QTest::newRow("remove") << "Remover" << false;
    QTest::newRow("recover") << "Recuperar" << false;
    QTest::newRow("remove, then the reload fails") << "Remover" << true;
}

// A failed write is reported by the editor, the dialog still closes with OK,
// the file keeps what it held, and the boxes are usable afterwards.
void TstCadast::escritaFalha()
{
    QFETCH(QString, comando);
    QFETCH(bool, falhaRecarga);
    Ambiente a;
    const bool recupera = comando == "Recuperar";
    // Recover needs a card that is already removed, so that row creates it with a nonzero third
    // argument.
    a.Abre({Cartao(0, QStringLiteral("Ana"), recupera ? 1 : 0)});
    const QByteArray antes = Conteudo(a.Caminho());
    const QString slotAntes = teste_janela::Slot(a.janela, 1)->toPlainText();

    int resultado = 0;
    // Replaces how the editor is run for this test only. The single-shot runs once exec has
    // entered its modal loop, types "Zé" into the name and presses OK.
    a.d->executores[QStringLiteral("TEditorCartao")] = [&](QDialog &dlg) {
        QTimer::singleShot(0, &dlg, [&] {
            Digita(Campo(dlg, objeto::CampoNome), "Zé");
            QTest::keyClick(Botao(dlg, objeto::BotaoOk), Qt::Key_Return);
        });
        {
            // The write failure is active only while the dialog runs.
            InjetorGuarda falha(FalhaEm(TArquivoRegistros::Passo::Escreve, EIO));
            resultado = dlg.exec();
        }
        // After the dialog closes, reads fail too, so the window's reload after the command
        // reports a second error. It stays installed until the reset after Aciona.
        if (falhaRecarga)
            TArquivoRegistros::DefineInjetor(FalhaEm(TArquivoRegistros::Passo::Le, EIO));
        return resultado;
    };
    QVERIFY(teste_janela::Aciona(a.janela, qPrintable(comando)));
    // Clears any injector so that the checks below read the file normally.
    TArquivoRegistros::DefineInjetor({});

    // OK still closes the dialog with Accepted although the write failed.
    QCOMPARE(resultado, int(QDialog::Accepted));
    QStringList erros{QStringLiteral("I/O error 5 (Erro de entrada/saída)")};
    if (falhaRecarga)
        erros << QStringLiteral("I/O error 5 (Erro de entrada/saída)");
    QCOMPARE(a.d->Erros(), erros);
    QCOMPARE(Conteudo(a.Caminho()), antes);
    QCOMPARE(teste_janela::Slot(a.janela, 1)->toPlainText(), slotAntes);
    // Slot 2 maps to no record (-1), so a new card whose write failed appears in no slot.
    QCOMPARE(QString::number(a.Sessao().RegistroDoSlot(2)), QStringLiteral("-1")); // a failed new card shows nowhere
    // Remove and recover show the boxes disabled; after the failure every box must accept input
    // again.
    for (QLineEdit *campo : Campos(a.Editor()))
        QVERIFY(campo->isEnabled());
}

// Text that reached a box without the keyboard is checked on OK all the same.
void TstCadast::textoPostoPeloProgramaForaDoCodigo()
{
    Ambiente a;
    a.Abre({});
    a.Dirige([](QDialog &c) {
        // setText goes round the keyboard filter, so the code-page check must happen on OK.
        Campo(c, objeto::CampoTelef)->setText(QStringLiteral("Łódź"));
        QTest::keyClick(Botao(c, objeto::BotaoOk), Qt::Key_Return);
    });
    QVERIFY(teste_janela::Aciona(a.janela, "Novo"));
    QCOMPARE(a.d->Erros(),
             QStringList{QStringLiteral("O campo Telefone tem caracteres que o arquivo de cartões não pode guardar")});
    // The file started empty and stays empty: nothing is written when a field fails the check.
    QCOMPARE(Conteudo(a.Caminho()), QByteArray());
}

void TstCadast::focoPorOperacao_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("foco");
    QTest::newRow("new") << "Novo" << 1 << objeto::CampoNome;
    QTest::newRow("alter") << "Atualizar" << 1 << objeto::CampoNome;
    QTest::newRow("remove") << "Remover" << 1 << objeto::BotaoOk;
    // Recover uses slot 2, which holds Bia, created as removed.
    QTest::newRow("recover") << "Recuperar" << 2 << objeto::BotaoOk;
}

// Whatever showing came before, the editor opens on the name box for
// typing, and on OK for a remove or recover.
void TstCadast::focoPorOperacao()
{
    QFETCH(QString, comando);
    QFETCH(int, slot);
    QFETCH(QString, foco);

    Ambiente a;
    a.Abre({Cartao(0, QStringLiteral("Ana")), Cartao(1, QStringLiteral("Bia"), 1)});
    QStringList focos;
    // Runs at each showing: records where focus landed, moves it to Ender2, then rejects, so the
    // next showing starts from a different focused box.
    const auto anota = [&](QDialog &cad) {
        focos << QApplication::focusWidget()->objectName();
        Campo(cad, objeto::CampoEnder2)->setFocus(); // the control last used is not what decides
        cad.reject();
    };
    a.Dirige(anota);
    // First showing, through Atualizar on the current selection; its focus must be the name box.
    QVERIFY(teste_janela::Aciona(a.janela, "Atualizar"));
    // Selects the slot the second command needs.
    QTest::mouseClick(teste_janela::Slot(a.janela, slot)->viewport(), Qt::LeftButton);
    a.Dirige(anota);
    QVERIFY(teste_janela::Aciona(a.janela, qPrintable(comando)));
    QCOMPARE(focos, QStringList({objeto::CampoNome, foco}));
}

// Control characters read from the file: each field on its own line in the
// slot, with spaces for them; an alter keeps the bytes of every box the user
// did not touch.
void TstCadast::controlesDoArquivo()
{
    Ambiente a;
    // A card whose texts carry a tab, a CR LF pair, a NUL and an ESC, bytes that typing could
    // never enter.
    TCartao c = Cartao(0, QStringLiteral("Ana\tMaria"));
    c.Ender1.DefineTexto(QStringLiteral("Rua A\r\nApto 2"));
    c.Empres.DefineTexto(QStringLiteral("X") + QChar(0) + QStringLiteral("\x1bY"));
    a.Abre({c, Cartao(1, QStringLiteral("Bia"))});
    // Each control character shows as one space ("\r\n" as two), each field takes its own line,
    // and empty fields show "linha N".
    QCOMPARE(teste_janela::Slot(a.janela, 1)->toPlainText(),
             QStringLiteral("Ana Maria\nRua A  Apto 2\nlinha 2\nlinha 3\nX  Y\nlinha 5\nlinha 6"));
    const QByteArray antes = Conteudo(a.Caminho());

    // Return confirms the alter without touching any box.
    a.Dirige([](QDialog &) { Tecla(Qt::Key_Return); });
    QVERIFY(teste_janela::Aciona(a.janela, "Atualizar"));
    QCOMPARE(a.d->Erros(), QStringList());
    // Every text's bytes as they were, control bytes too; zeros behind them.
    QByteArray esperadoSemResiduo = antes;
    // Only the first record is replaced; Bia's record after it must be byte for byte as before.
    esperadoSemResiduo.replace(0, TCartao::TamanhoRegistro,
                               apoio_comum::SemResiduo(antes.left(TCartao::TamanhoRegistro)));
    QCOMPARE(Conteudo(a.Caminho()).toHex(), esperadoSemResiduo.toHex());

    a.Dirige([](QDialog &cad) {
        QLineEdit *telefone = Campo(cad, objeto::CampoTelef);
        telefone->selectAll();
        // Only the phone is retyped; the other six fields keep the bytes read from the file.
        Digita(telefone, QStringLiteral("555"));
        Tecla(Qt::Key_Return);
    });
    QVERIFY(teste_janela::Aciona(a.janela, "Atualizar"));
    const TCartao depois = TCartao::DeBytes(Conteudo(a.Caminho()).constData());
    QCOMPARE(depois.Telef.Texto(), QStringLiteral("555"));
    // The expectation is the original card with only the phone replaced, so every other field must
    // keep its control bytes.
    TCartao esperado = c;
    esperado.Telef = depois.Telef;
    QCOMPARE(QByteArray(depois.ParaBytes().data(), TCartao::TamanhoRegistro).toHex(),
             apoio_comum::SemResiduo(QByteArray(esperado.ParaBytes().data(), TCartao::TamanhoRegistro)).toHex());
}

void TstCadast::okDoEditorFechado_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("fecho"); // how the editor was closed
    // Each row ends the editor's showing in one way before the accessibility press arrives.
    QTest::newRow("new, OK") << "Novo"
                             << "ok";
    QTest::newRow("new, cancelled") << "Novo"
                                    << "cancela";
    QTest::newRow("new, hidden") << "Novo"
                                 << "esconde";
    QTest::newRow("alter, OK") << "Atualizar"
                               << "ok";
    QTest::newRow("alter, hidden") << "Atualizar"
                                   << "esconde";
    QTest::newRow("remove, cancelled") << "Remover"
                                       << "cancela";
}

// The editor's OK pressed through the accessibility interface once the
// editor is closed (a screen reader may keep a handle on it): no card is
// written and the file is not left open, so another run can still lock it.
void TstCadast::okDoEditorFechado()
{
    QFETCH(QString, comando);
    QFETCH(QString, fecho);
    Ambiente a;
    a.Abre({Cartao(0, QStringLiteral("Ana"))});
    // "ok" writes a changed name, "cancela" rejects, and any other value hides the dialog.
    a.Dirige([fecho](QDialog &cad) {
        if (fecho == "ok") {
            Digita(Campo(cad, objeto::CampoNome), QStringLiteral("X"));
            QTest::keyClick(Botao(cad, objeto::BotaoOk), Qt::Key_Return);
        } else if (fecho == "cancela") {
            cad.reject();
        } else {
            cad.hide(); // ends the modal loop without a result
        }
    });
    QVERIFY(teste_janela::Aciona(a.janela, qPrintable(comando)));
    QCOMPARE(a.d->Erros(), QStringList());
    // What the file holds after the command; the late press must not change it.
    const QByteArray depois = Conteudo(a.Caminho());

    QDialog &editor = a.Editor();
    QVERIFY(!editor.isVisible());
    // The button is reached through the accessibility interface, which can act on it while the
    // dialog is hidden.
    QAccessibleInterface *botao = QAccessible::queryAccessibleInterface(Botao(editor, objeto::BotaoOk));
    QVERIFY(botao && botao->actionInterface());
    botao->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::qWait(500); // the press may be an animated click, which lands later

    QCOMPARE(Conteudo(a.Caminho()), depois);
    QCOMPARE(a.d->Erros(), QStringList());
    // The window does not hold the file open after the press.
    QVERIFY(!a.Sessao().ArquivoAberto());
    QVERIFY(!editor.isVisible());
    // Another run can take the file: the window holds no lock on it.
    TArquivoRegistros outro;
    outro.Vincula(a.Caminho());
    // A second TArquivoRegistros on the same path opens and closes the file, and the empty message
    // shows it did so with no error.
    QCOMPARE(apoio_comum::Mensagem([&] {
                 outro.AbreExistente();
                 outro.Fecha();
             }),
             QString());
}

// QTEST_MAIN creates the QApplication and runs the slots; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstCadast)
#include "tst_editor_cartao.moc"
