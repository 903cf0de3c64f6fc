// SPDX-License-Identifier: GPL-3.0-or-later
// The four card commands through the main window's real shortcuts, buttons
// and menu items, with the editor driven through its real widgets.

#include "widgets/NomesObjetos.h"
#include "widgets/TEstilo.h"
#include "storage/TCartao.h"
#include "support/Apoio.h"
#include "support/TDialogosTeste.h"
#include "support/TesteJanela.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QStatusBar>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

// Runs the new, alter, remove and recover commands the way a user would and checks their effects
// on the card file and the window. Each test opens a card file through Ambiente, arms a script for
// the card editor with Dirige or DirigeOk, and then fires a shortcut, tool button or menu item
// with Aciona. The script must be armed before Aciona, because it is played when the command shows
// the editor and it sets the result that the test reads back. The file is then compared byte for
// byte with records of R bytes each, where card n starts at n*R. The slots are checked for their
// text, their colour and which one is selected, and the actions for their enabling.
constexpr int R = TCartao::TamanhoRegistro;

using apoio_comum::Ativo;
using apoio_comum::Conteudo;
using apoio_comum::Digita;
using apoio_comum::Tecla;
using teste_janela::Widget;

QLineEdit *Campo(QDialog &editor, const char *nome)
{
    return Widget<QLineEdit>(editor, nome);
}

// The editor's seven boxes.
QList<QLineEdit *> Campos(QDialog &editor)
{
    // Boxes are listed in the order of objeto::CamposEditor, so tests that compare texts box by
    // box depend on that order.
    QList<QLineEdit *> campos;
    for (const char *nome : objeto::CamposEditor)
        campos << Campo(editor, nome);
    return campos;
}

using apoio_comum::Cartao;

// Builds on the shared window-with-editor fixture, which supplies janela, Abre, Dirige, Sessao,
// Habilitado and the dialog double d used below.
struct Ambiente : apoio_comum::JanelaComEditor
{
    // OK by Enter from wherever the focus is, after an optional new name.
    void DirigeOk(const QString &novoNome = {}, int *resultado = nullptr)
    {
        // The script runs against the editor dialog the command shows. When resultado is given, it
        // receives the dialog's result code, which the tests compare with QDialog::Accepted or
        // QDialog::Rejected.
        Dirige(
            [novoNome](QDialog &c) {
                // The default {} is a null QString, so DirigeOk() accepts with the boxes as they
                // stand. Selecting all first makes the typed name replace the old one instead of
                // being inserted into it.
                if (!novoNome.isNull()) {
                    QLineEdit *edtNome = Campo(c, objeto::CampoNome);
                    edtNome->setFocus();
                    edtNome->selectAll();
                    Digita(edtNome, novoNome);
                }
                Tecla(Qt::Key_Return);
            },
            resultado);
    }

    // Clicks the slot's viewport and then checks that the session agrees, so that the command acts
    // on that slot. On failure QCOMPARE returns only from this helper, but the test is still
    // recorded as failed.
    void Seleciona(int slot)
    {
        QTest::mouseClick(teste_janela::Slot(janela, slot)->viewport(), Qt::LeftButton);
        QCOMPARE(Sessao().SlotSelecionado(), slot);
    }

    // Runs a command the way the user reaches it.
    void Aciona(const QString &gatilho)
    {
        // A closed dialog hands the activation back as the window system sees fit.
        janela.activateWindow();
        // Shortcuts reach only the active window, so keys sent to an inactive one would be lost
        // without failing loudly.
        QVERIFY(Ativo(janela));
        // "Ctrl+N" parses to a sequence whose first key is Qt::Key_N, which is sent with Control.
        // Any other string is first looked up as a tool button's object name and otherwise taken
        // as a menu action's name, such as "Recuperar".
        if (gatilho.startsWith(QStringLiteral("Ctrl+"))) {
            const QKeySequence seq(gatilho);
            Tecla(Qt::Key(seq[0].key()), Qt::ControlModifier);
        } else if (auto *botao = janela.findChild<QToolButton *>(gatilho)) {
            QTest::mouseClick(botao, Qt::LeftButton);
        } else {
            QVERIFY(teste_janela::Aciona(janela, qPrintable(gatilho)));
        }
    }

    // Gives one "record|text" string per slot, such as "0|José\nRua A\n\n\n\n\n", so that a whole
    // page can be compared before and after a command.
    QStringList Slots()
    {
        QStringList s;
        for (int k = 1; k <= teste_janela::Slots; ++k)
            s << QString::number(Sessao().RegistroDoSlot(k)) + u'|' + teste_janela::Slot(janela, k)->toPlainText();
        return s;
    }

    // Active cards are expected in TEstilo::Marinho and removed ones in TEstilo::Vinho.
    QColor Cor(int slot) { return teste_janela::Slot(janela, slot)->palette().color(QPalette::Text); }
};

// Gives card n's bytes: card 2 is bytes 2R to 3R-1. Past the end of the file, mid returns a
// shorter or empty array.
QByteArray Registro(const QByteArray &arquivo, int n)
{
    return arquivo.mid(n * R, R);
}

// Writes the value little-endian, lowest byte first: 258 becomes 02 01 00 00 at offset..offset+3.
void PoeInt32(QByteArray &bytes, int offset, qint32 valor)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((quint32(valor) >> (8 * i)) & 0xFF);
}

} // namespace

class TstComandos : public QObject
{
    Q_OBJECT

private slots:
    void novoEmArquivoVazio();
    void operacoes_data();
    void operacoes();
    void removidoNaoSeAltera();
    void cancelar_data();
    void cancelar();
    void novoOndeCabe_data();
    void novoOndeCabe();
    void novosAlemDaPagina();
    void novoDepoisDeAlterarAbreVazio();
    void slotVazio_data();
    void slotVazio();
};

void TstComandos::novoEmArquivoVazio()
{
    Ambiente a;
    // An empty file: no card is shown, so alter starts disabled.
    a.Abre({});
    QVERIFY(!a.Habilitado("Atualizar"));
    int resultado = 0;
    a.Dirige(
        [](QDialog &) {
            // Alt+N and Tab move the focus as a user would, and the text goes to whichever box has
            // the focus. The expected bytes below show that the name box and the next box received
            // it.
            Tecla(Qt::Key_N, Qt::AltModifier);
            Digita(QApplication::focusWidget(), "José");
            Tecla(Qt::Key_Tab);
            Digita(QApplication::focusWidget(), "Rua A");
            Tecla(Qt::Key_Return);
        },
        &resultado);
    a.Aciona(QStringLiteral("Ctrl+N"));
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(resultado, int(QDialog::Accepted));

    // Expected record: all zeros except byte 4, the name's length 4, followed by "Jos" and the
    // Latin-1 byte for é at 5..8, then byte 35, the second text's length 5, followed by "Rua A" at
    // 36..40. Bytes 0..3 stay zero because the card's number is 0.
    QByteArray esperado(R, '\0');
    esperado[4] = 4;
    esperado.replace(5, 4, QByteArray("Jos\xE9"));
    esperado[35] = 5;
    esperado.replace(36, 5, QByteArray("Rua A"));
    QCOMPARE(Conteudo(a.Caminho()).toHex(), esperado.toHex());

    QCOMPARE(QString::number(a.Sessao().RegistroDoSlot(1)), QStringLiteral("0"));
    // Seven lines, one per box, so five empty boxes leave five trailing line breaks after "Rua A".
    QCOMPARE(teste_janela::Slot(a.janela, 1)->toPlainText(), QStringLiteral("José\nRua A\n\n\n\n\n"));
    QCOMPARE(a.Cor(1), TEstilo::Marinho);
    // Slot 1 already held the focus; the enabling follows its new card all the same.
    QCOMPARE(a.Sessao().SlotSelecionado(), 1);
    QVERIFY(a.Habilitado("Atualizar") && a.Habilitado(objeto::BotaoAltera));
    QVERIFY(!a.Habilitado("Recuperar") && !a.Habilitado(objeto::BotaoRecupera));
    // The session does not keep the file open once a command has finished.
    QVERIFY(!a.Sessao().ArquivoAberto());
}

void TstComandos::operacoes_data()
{
    QTest::addColumn<QString>("gatilho");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("nome");        // typed into the name box; null: untouched
    QTest::addColumn<QString>("habilitacao"); // Alter, Remove, Recover enabled before
    QTest::addColumn<QString>("depois");      // and after, following the card's new state

    // Each enabling string holds one digit per action, for Atualizar, Remover and Recuperar in
    // that order. "110" is an active card and "001" a removed one. The empty name in the second
    // row turns the name into an empty string.
    QTest::newRow("alter by Ctrl+A") << "Ctrl+A" << 2 << "Bia"
                                     << "110"
                                     << "110";
    QTest::newRow("alter by its button") << objeto::BotaoAltera << 1 << ""
                                         << "110"
                                         << "110";
    QTest::newRow("remove by Ctrl+R") << "Ctrl+R" << 2 << QString() << "110"
                                      << "001";
    QTest::newRow("remove by its button") << objeto::BotaoExclui << 1 << QString() << "110"
                                          << "001";
    QTest::newRow("recover by its button") << objeto::BotaoRecupera << 3 << QString() << "001"
                                           << "110";
    QTest::newRow("recover from the menu") << "Recuperar" << 3 << QString() << "001"
                                           << "110";
}

// Each operation rewrites exactly its bytes; the slot shows the card in its
// colour, and the enabling follows the card's new state at once.
void TstComandos::operacoes()
{
    QFETCH(QString, gatilho);
    QFETCH(int, slot);
    QFETCH(QString, nome);
    QFETCH(QString, habilitacao);
    QFETCH(QString, depois);

    Ambiente a;
    // Bruno's record holds a wrong number, which alter mends.
    a.Abre(
        {Cartao(0, QStringLiteral("Ana")), Cartao(77, QStringLiteral("Bruno")), Cartao(2, QStringLiteral("Carla"), 1)});
    // The expected file is built from these bytes, so every record but the one commanded must come
    // back unchanged.
    const QByteArray antes = Conteudo(a.Caminho());
    a.Seleciona(slot);
    // Menu items and tool buttons agree.
    const auto habilitados = [&a] {
        QString estado;
        for (const auto &[acao, botao] :
             {std::pair{"Atualizar", objeto::BotaoAltera}, std::pair{"Remover", objeto::BotaoExclui},
              std::pair{"Recuperar", objeto::BotaoRecupera}}) {
            const bool item = a.Habilitado(acao);
            if (item != a.Habilitado(botao))
                return QStringLiteral("menu and buttons disagree");
            estado += QString::number(item);
        }
        return estado;
    };
    QCOMPARE(habilitados(), habilitacao);

    // Recover is neither alter nor remove. It only clears the removed flag below.
    const bool altera = gatilho == "Ctrl+A" || gatilho == objeto::BotaoAltera;
    const bool remove = gatilho == "Ctrl+R" || gatilho == objeto::BotaoExclui;
    int resultado = 0;
    bool camposHabilitados = false;
    a.Dirige(
        [&](QDialog &c) {
            QLineEdit *edtNome = Campo(c, objeto::CampoNome);
            // Read inside the script while the dialog is open: only alter lets the user edit the
            // boxes.
            camposHabilitados = edtNome->isEnabled();
            if (!nome.isNull()) {
                edtNome->setFocus();
                edtNome->selectAll();
                Digita(edtNome, nome);
                QTest::keyClick(edtNome, Qt::Key_Delete); // clears the selection when nothing was typed
            }
            Tecla(Qt::Key_Return);
        },
        &resultado);
    a.Aciona(gatilho);
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(resultado, int(QDialog::Accepted));
    QCOMPARE(camposHabilitados, altera);

    // On page 1, slot k shows record k-1: slot 2 holds Bruno's record 1.
    const int n = slot - 1;
    QByteArray esperado = antes;
    QByteArray registro = Registro(antes, n);
    if (altera) {
        // Alter writes the record's own index as its number, so Bruno's 77 becomes 1. It puts the
        // name's length at byte 4 and its text from byte 5, and marks the card active again.
        PoeInt32(registro, 0, n);
        registro[4] = char(nome.size());
        registro.replace(5, nome.size(), nome.toLatin1());
        registro[TCartao::OffsetExcluido] = 0;
    } else {
        // Remove sets the flag to 1 and recover sets it to 0. Nothing else in the record changes.
        registro[TCartao::OffsetExcluido] = remove ? 1 : 0;
    }
    // The card written holds zeros behind its texts; the others keep every byte.
    esperado.replace(n * R, R, apoio_comum::SemResiduo(registro));
    QCOMPARE(Conteudo(a.Caminho()).toHex(), esperado.toHex());

    QCOMPARE(QString::number(a.Sessao().RegistroDoSlot(slot)), QString::number(n));
    const QStringList nomes{"Ana", "Bruno", "Carla"};
    // After alter the slot shows the typed name, which is empty for the button row. The other
    // commands leave the original name in place.
    QCOMPARE(a.PrimeiraLinha(slot), altera ? nome : nomes[n]);
    QCOMPARE(a.Cor(slot), remove ? TEstilo::Vinho : TEstilo::Marinho);
    QCOMPARE(habilitados(), depois);
    QVERIFY(!a.Sessao().ArquivoAberto());
    // The editor is fetched again after the command has closed it: boxes disabled for a remove or
    // recover must be enabled again for the next command.
    for (QLineEdit *campo : Campos(a.Editor()))
        QVERIFY(campo->isEnabled());
}

// Right after a remove, alter is no longer offered: Ctrl+A cannot silently
// bring the card back as active.
void TstComandos::removidoNaoSeAltera()
{
    Ambiente a;
    a.Abre({Cartao(0, QStringLiteral("Ana"))});
    // Accepts the editor the remove opens, which asks for confirmation.
    a.DirigeOk();
    a.Aciona(QStringLiteral("Ctrl+R"));
    QCOMPARE(a.Cor(1), TEstilo::Vinho);
    QCOMPARE(Conteudo(a.Caminho()).at(TCartao::OffsetExcluido), '\1');
    QVERIFY(!a.Habilitado("Atualizar"));

    // The script is armed again, but since Ctrl+A is disabled the editor must not open. The count
    // of one below is the remove's own dialog.
    a.DirigeOk();
    a.Aciona(QStringLiteral("Ctrl+A"));
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(a.d->dialogosExecutados.count(QStringLiteral("TEditorCartao")), 1);
    QCOMPARE(Conteudo(a.Caminho()).at(TCartao::OffsetExcluido), '\1');
}

void TstComandos::cancelar_data()
{
    QTest::addColumn<QString>("gatilho");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("modo");
    QTest::newRow("new, Esc") << "Ctrl+N" << 1 << "esc";
    QTest::newRow("new, close box") << objeto::BotaoInsere << 1 << "fecha";
    QTest::newRow("alter, Cancel button") << "Ctrl+A" << 1 << "botao";
    QTest::newRow("alter, Enter on Cancel") << objeto::BotaoAltera << 2 << "enterNoCancela";
    QTest::newRow("remove, close box") << "Ctrl+R" << 2 << "fecha";
    QTest::newRow("recover, Esc") << "Recuperar" << 3 << "esc";
    QTest::newRow("recover, Cancel button") << objeto::BotaoRecupera << 3 << "botao";
}

void TstComandos::cancelar()
{
    QFETCH(QString, gatilho);
    QFETCH(int, slot);
    QFETCH(QString, modo);

    Ambiente a;
    a.Abre(
        {Cartao(0, QStringLiteral("Ana")), Cartao(1, QStringLiteral("Bruno")), Cartao(2, QStringLiteral("Carla"), 1)});
    a.Seleciona(slot);
    const QByteArray antes = Conteudo(a.Caminho());
    const QStringList slotsAntes = a.Slots();
    int resultado = 0;
    a.Dirige(
        [modo](QDialog &c) {
            QLineEdit *edtNome = Campo(c, objeto::CampoNome);
            QPushButton *cancela = Widget<QPushButton>(c, objeto::BotaoCancela);
            // Types into the name only where it is editable (new and alter), so that a cancel has
            // an edit to throw away.
            if (edtNome->isEnabled())
                Digita(edtNome, "xyz");
            if (modo == "esc")
                Tecla(Qt::Key_Escape);
            else if (modo == "fecha")
                c.close();
            else if (modo == "botao")
                QTest::mouseClick(cancela, Qt::LeftButton);
            else {
                cancela->setFocus();
                Tecla(Qt::Key_Return);
            }
        },
        &resultado);
    a.Aciona(gatilho);
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(resultado, int(QDialog::Rejected));
    // A cancelled command writes nothing and leaves every slot's record and text as they were.
    QCOMPARE(Conteudo(a.Caminho()), antes);
    QCOMPARE(a.Slots(), slotsAntes);
    QVERIFY(!a.Sessao().ArquivoAberto());
    for (QLineEdit *campo : Campos(a.Editor()))
        QVERIFY(campo->isEnabled());
}

void TstComandos::novoOndeCabe_data()
{
    QTest::addColumn<int>("cartoes");
    QTest::addColumn<bool>("paginaDois");
    QTest::addColumn<QString>("rotulo"); // the page label afterwards
    QTest::addColumn<int>("slotEsperado");
    // The rows follow a page of six slots: new card k goes to page k/6+1, slot k%6+1. With 4 cards
    // it goes to slot 5; with 6 it opens page 2 at slot 1; with 8, shown from page 2, it goes to
    // slot 3.
    QTest::newRow("four cards: slot 5") << 4 << false << "Pág: 001 / 001" << 5;
    QTest::newRow("six cards: page 2 opens, slot 1") << 6 << false << "Pág: 002 / 002" << 1;
    QTest::newRow("shown from page 1 on page 2") << 7 << false << "Pág: 002 / 002" << 2;
    QTest::newRow("shown on the page open") << 8 << true << "Pág: 002 / 002" << 3;
}

// A new card is shown on the page that holds it, selected, and the status
// line says which page that is.
void TstComandos::novoOndeCabe()
{
    QFETCH(int, cartoes);
    QFETCH(bool, paginaDois);
    QFETCH(QString, rotulo);
    QFETCH(int, slotEsperado);

    Ambiente a;
    QList<TCartao> lista;
    for (int i = 0; i < cartoes; ++i)
        lista << Cartao(i, QStringLiteral("C%1").arg(i));
    a.Abre(lista);
    // Moves to page 2 first, so the new card lands on the page already open.
    if (paginaDois) {
        a.Aciona(QLatin1String(objeto::BotaoAvancaPagina));
        QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 002 / 002"));
    }
    a.DirigeOk(QStringLiteral("Novo"));
    a.Aciona(QStringLiteral("Ctrl+N"));
    QCOMPARE(a.d->Erros(), QStringList());

    const QByteArray arquivo = Conteudo(a.Caminho());
    QCOMPARE(arquivo.size(), (cartoes + 1) * R);
    // The appended record is read back: its number equals its index, which is the count of cards
    // before it.
    QCOMPARE(TCartao::DeBytes(Registro(arquivo, cartoes).constData()).Numero, cartoes);
    QCOMPARE(a.RotuloPagina(), rotulo);
    QCOMPARE(a.Slots().at(slotEsperado - 1), QString::number(cartoes) + QStringLiteral("|Novo\n\n\n\n\n\n"));
    QCOMPARE(a.Sessao().SlotSelecionado(), slotEsperado);
    // The session's selection and the window's highlighted slot must agree.
    QCOMPARE(teste_janela::SlotSelecionado(a.janela), slotEsperado);
    // The status message names the page taken from the session, such as "Cartão incluído na página
    // 2".
    QCOMPARE(Widget<QStatusBar>(a.janela, "Estado")->currentMessage(),
             QStringLiteral("Cartão incluído na página %1").arg(a.Sessao().Pagina()));
}

// Cards 4 to 7 added to a file of 3 shown as page 1 of 1: the seventh opens
// page 2, which is then shown, and page 1 holds the others.
void TstComandos::novosAlemDaPagina()
{
    Ambiente a;
    a.Abre({Cartao(0, "A"), Cartao(1, "B"), Cartao(2, "C")});
    for (int i = 3; i < 7; ++i) {
        // A fresh acceptance is armed before each insert, since each command shows the editor
        // once.
        a.DirigeOk(QStringLiteral("N%1").arg(i));
        a.Aciona(QLatin1String(objeto::BotaoInsere));
    }
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(Conteudo(a.Caminho()).size(), 7 * R);
    QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 002 / 002"));
    QCOMPARE(a.PrimeiraLinha(1), QStringLiteral("N6"));
    QVERIFY(a.Habilitado(objeto::BotaoAvancaPagina));
    QVERIFY(a.Habilitado(objeto::BotaoRetornaPagina));
    // Back on page 1, slots 4 to 6 must hold the new records 3 to 5, named N3 to N5.
    a.Aciona(QLatin1String(objeto::BotaoRetornaPagina));
    QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 001 / 002"));
    for (int k = 4; k <= 6; ++k) {
        QCOMPARE(QString::number(a.Sessao().RegistroDoSlot(k)), QString::number(k - 1));
        QCOMPARE(a.PrimeiraLinha(k), QStringLiteral("N%1").arg(k - 1));
    }
}

void TstComandos::novoDepoisDeAlterarAbreVazio()
{
    Ambiente a;
    a.Abre({Cartao(0, QStringLiteral("Ana"))});
    a.DirigeOk(QStringLiteral("Ana Maria"));
    a.Aciona(QStringLiteral("Ctrl+A"));
    // After alter, the editor still holds the text typed into it.
    QCOMPARE(Campo(a.Editor(), objeto::CampoNome)->text(), QStringLiteral("Ana Maria"));

    QStringList textos;
    // The texts are read inside the script, before Escape cancels the new card, so they are what
    // the new command opened with.
    a.Dirige([&](QDialog &c) {
        for (QLineEdit *campo : Campos(c))
            textos << campo->text();
        Tecla(Qt::Key_Escape);
    });
    a.Aciona(QStringLiteral("Ctrl+N"));
    // All seven boxes start empty, so a new card does not inherit the previous card's texts.
    QCOMPARE(textos, QStringList(7, QString()));
}

void TstComandos::slotVazio_data()
{
    QTest::addColumn<bool>("primeiroExcluido");
    QTest::addColumn<QString>("gatilho");
    QTest::newRow("alter") << false << "Ctrl+A";
    QTest::newRow("remove") << false << objeto::BotaoExclui;
    QTest::newRow("recover") << true << objeto::BotaoRecupera;
}

// An empty slot selected after a card (the first, maybe deleted) offers
// none of the commands: their keys and items do nothing.
void TstComandos::slotVazio()
{
    QFETCH(bool, primeiroExcluido);
    QFETCH(QString, gatilho);

    Ambiente a;
    // Opening leaves slot 1 selected; a click moves the selection to slot 5.
    a.Abre({Cartao(0, "A", primeiroExcluido ? 1 : 0), Cartao(1, "B"), Cartao(2, "C"), Cartao(3, "D")});
    // With four cards, slot 5 is empty, so its record is -1.
    QTest::mouseClick(teste_janela::Slot(a.janela, 5)->viewport(), Qt::LeftButton);
    QCOMPARE(QString::number(a.Sessao().RegistroDoSlot(a.Sessao().SlotSelecionado())), QStringLiteral("-1"));
    // Ctrl+A is checked through its action "Atualizar"; the other rows name a button, which is
    // checked directly.
    QVERIFY(gatilho == "Ctrl+A" ? !a.Habilitado("Atualizar") : !a.Habilitado(qPrintable(gatilho)));
    const QByteArray antes = Conteudo(a.Caminho());
    // Armed only so that a wrongly opened editor would be accepted and show up in the bytes. The
    // next checks require that it never ran.
    a.DirigeOk();
    a.Aciona(gatilho);
    QCOMPARE(a.d->Erros(), QStringList());
    QVERIFY(!a.d->dialogosExecutados.contains(QStringLiteral("TEditorCartao")));
    QCOMPARE(Conteudo(a.Caminho()), antes);
    QVERIFY(!a.Sessao().ArquivoAberto());
}

QTEST_MAIN(TstComandos)
#include "tst_comandos.moc"
