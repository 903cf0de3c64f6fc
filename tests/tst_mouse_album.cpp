// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/TSessaoCartoes.h"
#include "support/Apoio.h"
#include "support/TDialogosTeste.h"
#include "support/TesteJanela.h"
#include "widgets/NomesObjetos.h"

#include <QAction>
#include <QApplication>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

using apoio_comum::JanelaComEditor;

namespace {

QString Rotulo(QObject &janela)
{
    const QLabel *rotulo = teste_janela::Widget<QLabel>(janela, objeto::RotuloPaginaAtual);
    return rotulo ? rotulo->text() : QString();
}

// One notch of the wheel over `alvo`: positive away from the user.
void Roda(QWidget *alvo, int entalhes)
{
    const QPointF meio = QPointF(alvo->rect().center());
    QWheelEvent roda(meio, alvo->mapToGlobal(meio), QPoint(), QPoint(0, 120 * entalhes), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(alvo, &roda);
}

// The accessible node of `objeto` found by walking down from `no`, as a
// screen reader walks the tree; none when it cannot be reached.
QAccessibleInterface *Alcanca(QAccessibleInterface *no, const QObject *objeto)
{
    if (!no)
        return nullptr;
    if (no->object() == objeto)
        return no;
    for (int i = 0; i < no->childCount(); ++i)
        if (QAccessibleInterface *achado = Alcanca(no->child(i), objeto))
            return achado;
    return nullptr;
}

} // namespace

// The album answers the mouse as other programs do, through the same
// commands as the menus and the tool bar.
class TstMouseAlbum : public QObject
{
    Q_OBJECT

private slots:
    void duploClique_data();
    void duploClique();
    void menuDoSlot_data();
    void menuDoSlot();
    void menuNaArvoreAcessivel();
    void rodaViraPaginas();
};

void TstMouseAlbum::duploClique_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<char>("marca"); // the deleted mark on disk after OK
    QTest::newRow("active card: alter") << 2 << "Altera Cartão" << '\0';
    QTest::newRow("deleted card: recover") << 3 << "Recupera Cartão" << '\0';
}

// A double-click opens the card it was on for Atualizar, or a deleted card
// for Recuperar; an empty slot opens nothing.
void TstMouseAlbum::duploClique()
{
    QFETCH(int, slot);
    QFETCH(QString, titulo);
    QFETCH(char, marca);

    JanelaComEditor a;
    a.Abre(apoio_comum::CartoesNumerados(4, {2}));
    QString visto, nome;
    a.Dirige([&](QDialog &editor) {
        visto = editor.windowTitle();
        nome = teste_janela::Widget<QLineEdit>(editor, objeto::CampoNome)->text();
        QTest::keyClick(teste_janela::Widget<QPushButton>(editor, objeto::BotaoOk), Qt::Key_Return);
    });
    QTest::mouseDClick(teste_janela::Slot(a.janela, slot)->viewport(), Qt::LeftButton);
    QCOMPARE(visto, titulo);
    QCOMPARE(nome, QStringLiteral("C%1").arg(slot - 1));
    QCOMPARE(a.Sessao().SlotSelecionado(), slot);
    QCOMPARE(apoio_comum::Conteudo(a.Caminho()).at((slot - 1) * TCartao::TamanhoRegistro + TCartao::OffsetExcluido),
             marca);

    a.d->dialogosExecutados.clear();
    QTest::mouseDClick(teste_janela::Slot(a.janela, 6)->viewport(), Qt::LeftButton);
    QCOMPARE(a.d->dialogosExecutados, QStringList());
}

void TstMouseAlbum::menuDoSlot_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QStringList>("itens");
    QTest::addColumn<QString>("escolha");
    QTest::addColumn<char>("marca"); // the chosen card's deleted mark after OK
    QTest::newRow("active card") << 1 << QStringList{"Novo", "Atualizar", "Remover"} << "Remover" << '\1';
    QTest::newRow("deleted card") << 3 << QStringList{"Novo", "Recuperar"} << "Recuperar" << '\0';
    QTest::newRow("empty slot") << 5 << QStringList{"Novo"} << "" << '\0';
}

// The right button selects the slot and offers the window's own card
// actions that are enabled for it; an item chosen runs its command.
void TstMouseAlbum::menuDoSlot()
{
    QFETCH(int, slot);
    QFETCH(QStringList, itens);
    QFETCH(QString, escolha);
    QFETCH(char, marca);

    JanelaComEditor a;
    a.Abre(apoio_comum::CartoesNumerados(4, {2}));
    a.Dirige([](QDialog &editor) {
        QTest::keyClick(teste_janela::Widget<QPushButton>(editor, objeto::BotaoOk), Qt::Key_Return);
    });
    QStringList vistos;
    bool mesmasAcoes = true;
    QTimer::singleShot(0, &a.janela, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *escolhida = nullptr;
        for (QAction *acao : menu->actions()) {
            vistos << acao->objectName();
            mesmasAcoes = mesmasAcoes && a.janela.findChild<QAction *>(acao->objectName()) == acao;
            if (acao->objectName() == escolha)
                escolhida = acao;
        }
        if (escolhida)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(escolhida).center());
        else
            menu->close();
    });
    QWidget *viewport = teste_janela::Slot(a.janela, slot)->viewport();
    QContextMenuEvent pedido(QContextMenuEvent::Mouse, viewport->rect().center(),
                             viewport->mapToGlobal(viewport->rect().center()));
    QApplication::sendEvent(viewport, &pedido);

    QCOMPARE(vistos, itens);
    QVERIFY(mesmasAcoes);
    QCOMPARE(a.Sessao().SlotSelecionado(), slot);
    QCOMPARE(a.d->Erros(), QStringList());
    if (!escolha.isEmpty())
        QTRY_COMPARE(
            apoio_comum::Conteudo(a.Caminho()).at((slot - 1) * TCartao::TamanhoRegistro + TCartao::OffsetExcluido),
            marca);
}

// The card's menu is in the window's accessibility tree, named, before it
// is shown and while it is.
void TstMouseAlbum::menuNaArvoreAcessivel()
{
    JanelaComEditor a;
    a.Abre(apoio_comum::CartoesNumerados(2));
    QAccessibleInterface *janela = QAccessible::queryAccessibleInterface(&a.janela);
    const auto *menu = teste_janela::Widget<QMenu>(a.janela, objeto::MenuSlot);
    QVERIFY(menu);
    QAccessibleInterface *antes = Alcanca(janela, menu);
    QVERIFY(antes);
    QCOMPARE(antes->role(), QAccessible::PopupMenu);
    QCOMPARE(antes->text(QAccessible::Name), QStringLiteral("Comandos do cartão"));
    QVERIFY(antes->state().invisible);

    bool achado = false, visivel = false;
    QTimer::singleShot(0, &a.janela, [&] {
        auto *mostrado = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!mostrado)
            return;
        QAccessibleInterface *no = Alcanca(janela, mostrado);
        achado = no && no->childCount() == mostrado->actions().size();
        visivel = no && !no->state().invisible;
        mostrado->close();
    });
    QWidget *viewport = teste_janela::Slot(a.janela, 1)->viewport();
    QContextMenuEvent pedido(QContextMenuEvent::Mouse, viewport->rect().center(),
                             viewport->mapToGlobal(viewport->rect().center()));
    QApplication::sendEvent(viewport, &pedido);
    QVERIFY(achado);
    QVERIFY(visivel);
}

// A notch towards the user turns to the next page, away from the user to
// the one before; past either end the page buttons' question is asked.
void TstMouseAlbum::rodaViraPaginas()
{
    JanelaComEditor a;
    a.Abre(apoio_comum::CartoesNumerados(14));
    QWidget *slot = teste_janela::Slot(a.janela, 1)->viewport();
    // Over the artwork a turn reaches the client area (only a synthetic
    // event stops at the picture).
    QWidget *area = teste_janela::Widget<QWidget>(a.janela, "Cliente");
    QCOMPARE(Rotulo(a.janela), QStringLiteral("Pág: 001 / 003"));

    Roda(slot, -1);
    QCOMPARE(Rotulo(a.janela), QStringLiteral("Pág: 002 / 003"));
    Roda(area, -1);
    QCOMPARE(Rotulo(a.janela), QStringLiteral("Pág: 003 / 003"));
    a.d->respostasConfirmacao.enqueue(true);
    Roda(slot, -1);
    QCOMPARE(a.d->Confirmacoes(), QStringList{QStringLiteral("Última página. Retorna ?")});
    QCOMPARE(Rotulo(a.janela), QStringLiteral("Pág: 001 / 003"));
    a.d->respostasConfirmacao.enqueue(false);
    Roda(slot, 1);
    QCOMPARE(a.d->Confirmacoes().last(), QStringLiteral("Primeira página. Retorna ?"));
    QCOMPARE(Rotulo(a.janela), QStringLiteral("Pág: 001 / 003"));
    QCOMPARE(a.d->Erros(), QStringList());
}

QTEST_MAIN(TstMouseAlbum)
#include "tst_mouse_album.moc"
