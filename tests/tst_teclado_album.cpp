// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard on the album's slots: the arrows, Enter, Delete and the
// context menu keys, through the window's own commands.

#include "session/TSessaoCartoes.h"
#include "support/Apoio.h"
#include "support/TDialogosTeste.h"
#include "support/TesteJanela.h"
#include "widgets/NomesObjetos.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

using apoio_comum::JanelaComEditor;

namespace {

// Selects `slot` with the mouse on page `pagina`, reached with the page button.
void VaiPara(JanelaComEditor &a, int pagina, int slot)
{
    while (a.Sessao().Pagina() < pagina)
        apoio_comum::Clica(a.janela, objeto::BotaoAvancaPagina);
    QTest::mouseClick(teste_janela::Slot(a.janela, slot)->viewport(), Qt::LeftButton);
}

// The names of the actions of the popup menu shown while `gesto` runs; the
// menu is closed unchosen.
QStringList MenuMostrado(QWidget &janela, const std::function<void()> &gesto)
{
    QStringList vistos;
    QTimer::singleShot(0, &janela, [&vistos] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *acao : menu->actions())
                vistos << acao->objectName();
            menu->close();
        }
    });
    gesto();
    return vistos;
}

} // namespace

class TstTecladoAlbum : public QObject
{
    Q_OBJECT

private slots:
    void setasMovem_data();
    void setasMovem();
    void setasNumaPaginaSo();
    void enterEDelete_data();
    void enterEDelete();
    void teclasDeMenu();
};

void TstTecladoAlbum::setasMovem_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("pergunta"); // the wrap-around question, "" for none
    QTest::addColumn<bool>("sim");
    QTest::addColumn<int>("paginaDepois");
    QTest::addColumn<int>("slotDepois");
    // 14 cards: pages 1 and 2 full, page 3 holds slots 1 and 2.
    const QString ultima = QStringLiteral("Última página. Retorna ?");
    const QString primeira = QStringLiteral("Primeira página. Retorna ?");
    QTest::newRow("down") << 1 << 1 << int(Qt::Key_Down) << "" << false << 1 << 2;
    QTest::newRow("down, foot of the left column") << 1 << 3 << int(Qt::Key_Down) << "" << false << 1 << 4;
    QTest::newRow("up, head of the right column") << 1 << 4 << int(Qt::Key_Up) << "" << false << 1 << 3;
    QTest::newRow("right") << 1 << 2 << int(Qt::Key_Right) << "" << false << 1 << 5;
    QTest::newRow("left") << 1 << 5 << int(Qt::Key_Left) << "" << false << 1 << 2;
    QTest::newRow("down from the last slot") << 1 << 6 << int(Qt::Key_Down) << "" << false << 2 << 1;
    QTest::newRow("right from the right column") << 1 << 5 << int(Qt::Key_Right) << "" << false << 2 << 2;
    QTest::newRow("up from the first slot") << 2 << 1 << int(Qt::Key_Up) << "" << false << 1 << 6;
    QTest::newRow("left from the left column") << 2 << 2 << int(Qt::Key_Left) << "" << false << 1 << 5;
    QTest::newRow("down from the last card") << 3 << 2 << int(Qt::Key_Down) << ultima << true << 1 << 1;
    QTest::newRow("right to an empty slot") << 3 << 1 << int(Qt::Key_Right) << ultima << true << 1 << 1;
    QTest::newRow("up from the first card: its last card") << 1 << 1 << int(Qt::Key_Up) << primeira << true << 3 << 2;
    QTest::newRow("up from the first card, answered no") << 1 << 1 << int(Qt::Key_Up) << primeira << false << 1 << 1;
}

// The selection, its raised slot and the focus move together; the page
// turns past the page's cards, asking as the page buttons do at the ends.
void TstTecladoAlbum::setasMovem()
{
    QFETCH(int, pagina);
    QFETCH(int, slot);
    QFETCH(int, tecla);
    QFETCH(QString, pergunta);
    QFETCH(bool, sim);
    QFETCH(int, paginaDepois);
    QFETCH(int, slotDepois);

    JanelaComEditor a;
    a.Abre(apoio_comum::CartoesNumerados(14));
    VaiPara(a, pagina, slot);
    QCOMPARE(a.Sessao().SlotSelecionado(), slot);
    if (!pergunta.isEmpty())
        a.d->respostasConfirmacao.enqueue(sim);
    QTest::keyClick(teste_janela::Slot(a.janela, slot), Qt::Key(tecla));

    QCOMPARE(a.d->Confirmacoes(), pergunta.isEmpty() ? QStringList() : QStringList{pergunta});
    QCOMPARE(a.Sessao().Pagina(), qint64(paginaDepois));
    QCOMPARE(a.Sessao().SlotSelecionado(), slotDepois);
    QCOMPARE(teste_janela::SlotSelecionado(a.janela), slotDepois);
    QCOMPARE(QApplication::focusWidget(), teste_janela::Slot(a.janela, slotDepois));
    QCOMPARE(a.d->Erros(), QStringList());
}

// With one page the page buttons are off, and so is the turn past its cards.
void TstTecladoAlbum::setasNumaPaginaSo()
{
    JanelaComEditor a;
    a.Abre(apoio_comum::CartoesNumerados(5));
    VaiPara(a, 1, 5);
    for (Qt::Key tecla : {Qt::Key_Down, Qt::Key_Right})
        QTest::keyClick(teste_janela::Slot(a.janela, 5), tecla);
    QCOMPARE(a.Sessao().SlotSelecionado(), 5);
    QTest::keyClick(teste_janela::Slot(a.janela, 5), Qt::Key_Left);
    QCOMPARE(a.Sessao().SlotSelecionado(), 2);
    QCOMPARE(a.d->Confirmacoes(), QStringList());
}

void TstTecladoAlbum::enterEDelete_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("titulo"); // the editor's title, "" when it is not shown
    QTest::newRow("enter, active card: alter") << 1 << int(Qt::Key_Return) << "Altera Cartão";
    QTest::newRow("keypad enter") << 1 << int(Qt::Key_Enter) << "Altera Cartão";
    QTest::newRow("enter, deleted card: recover") << 3 << int(Qt::Key_Return) << "Recupera Cartão";
    QTest::newRow("delete, active card: remove") << 2 << int(Qt::Key_Delete) << "Elimina Cartão";
    QTest::newRow("delete, deleted card: nothing") << 3 << int(Qt::Key_Delete) << "";
}

void TstTecladoAlbum::enterEDelete()
{
    QFETCH(int, slot);
    QFETCH(int, tecla);
    QFETCH(QString, titulo);

    JanelaComEditor a;
    a.Abre(apoio_comum::CartoesNumerados(4, {2}));
    VaiPara(a, 1, slot);
    a.d->dialogosExecutados.clear();
    QString visto;
    a.Dirige([&visto](QDialog &editor) {
        visto = editor.windowTitle();
        editor.reject();
    });
    QTest::keyClick(teste_janela::Slot(a.janela, slot), Qt::Key(tecla));
    QCOMPARE(visto, titulo);
    QCOMPARE(a.d->Erros(), QStringList());
}

// The menu key and Shift+F10 show the selected card's menu, as the right
// button does: the window's card actions that are enabled for it.
void TstTecladoAlbum::teclasDeMenu()
{
    JanelaComEditor a;
    a.Abre(apoio_comum::CartoesNumerados(4, {2}));
    VaiPara(a, 1, 3);
    QPlainTextEdit *excluido = teste_janela::Slot(a.janela, 3);
    const QStringList deExcluido{"Novo", "Recuperar"};
    QCOMPARE(MenuMostrado(a.janela, [&] { QTest::keyClick(excluido, Qt::Key_Menu); }), deExcluido);
    QCOMPARE(MenuMostrado(a.janela, [&] { QTest::keyClick(excluido, Qt::Key_F10, Qt::ShiftModifier); }), deExcluido);
    // The platform's own report of the menu key reaches the same menu.
    const QPoint meio = excluido->rect().center();
    QContextMenuEvent pedido(QContextMenuEvent::Keyboard, meio, excluido->mapToGlobal(meio));
    QCOMPARE(MenuMostrado(a.janela, [&] { QApplication::sendEvent(excluido, &pedido); }), deExcluido);
    QTest::keyClick(excluido, Qt::Key_Up);
    QCOMPARE(MenuMostrado(a.janela, [&] { QTest::keyClick(teste_janela::Slot(a.janela, 2), Qt::Key_Menu); }),
             (QStringList{"Novo", "Atualizar", "Remover"}));
    QCOMPARE(a.Sessao().SlotSelecionado(), 2);
}

QTEST_MAIN(TstTecladoAlbum)
#include "tst_teclado_album.moc"
