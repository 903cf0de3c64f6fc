// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Apoio.h"

#include "support/TesteJanela.h"
#include "widgets/NomesObjetos.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <memory>

namespace apoio_comum {

// QVERIFY returns from this void helper when nothing has the focus, so no key is sent and the test
// is marked failed.
void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mod)
{
    QWidget *alvo = QApplication::focusWidget();
    QVERIFY(alvo);
    QTest::keyClick(alvo, tecla, mod);
}

void Digita(QWidget *alvo, const QString &texto)
{
    // The key code comes from the upper-case character, while the event text keeps the character
    // as typed; "ç" gives the key 'Ç' (0xC7) with the text "ç". Characters outside ASCII reach the
    // widget this way.
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, alvo, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

QString NomeDoFoco()
{
    const QWidget *foco = QApplication::focusWidget();
    return foco ? foco->objectName() : QString();
}

void Clica(const QObject &pai, const char *nome)
{
    auto *botao = pai.findChild<QAbstractButton *>(QLatin1String(nome));
    QVERIFY2(botao, qPrintable(QStringLiteral("sem o botão ") + QLatin1String(nome)));
    // A widget on screen gets a real mouse press and release through the event system.
    if (botao->isVisible()) {
        QTest::mouseClick(botao, Qt::LeftButton);
        return;
    }
    // A dialog run by a test's script instead of its modal loop.
    if (QWidget *janela = botao->window(); !janela->isVisible())
        janela->show();
    // QAbstractButton::click() emits the button's signals whether or not the button is on screen.
    botao->click();
}

void IrParaPagina(TDialogosTeste &d, QWidget &janela, int pagina)
{
    // The executor is keyed by the dialog's object name and replaces any earlier one. If the spin
    // box is missing, Ok is still clicked. The executor returns whatever result that click leaves
    // on the dialog.
    d.executores[QStringLiteral("TDialogoIrPagina")] = [pagina](QDialog &dlg) {
        if (auto *caixa = teste_janela::Widget<QSpinBox>(dlg, "Pagina"))
            caixa->setValue(pagina);
        Clica(dlg, objeto::BotaoOk);
        return dlg.result();
    };
    // Triggering the action makes the window run the dialog through the seam's Executa, which
    // picks the executor installed above.
    QVERIFY(teste_janela::Aciona(janela, objeto::IrParaPagina));
}

bool Ativo(QWidget &janela)
{
    // qWaitFor keeps processing events until the condition holds or its timeout passes, which is
    // five seconds by default. It returns false on timeout.
    return QTest::qWaitFor([&janela] {
        const QWidget *foco = QApplication::focusWidget();
        // The focused widget must belong to `janela` itself. This way, a focused widget in another
        // top-level window does not count even when `janela` is active.
        return janela.isActiveWindow() && foco && foco->window() == &janela;
    });
}

void JanelaComArquivo::Abre(const QList<TCartao> &cartoes)
{
    // The file must exist before the action runs, because the window reads it as soon as the name
    // comes back.
    QVERIFY(GravaCartoes(Caminho(), cartoes));
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    // The seam's AbreArquivo dequeues this name when the action asks for a file, so it has to be
    // queued before the trigger.
    d->arquivosEscolhidos.enqueue(Caminho());
    QVERIFY(teste_janela::Aciona(janela, objeto::AbrirArquivo));
    // Any error the opening reported through the seam shows up in the comparison.
    QCOMPARE(d->Erros(), QStringList());
}

QDialog &JanelaComArquivo::Editor()
{
    // The editor is looked up among the window's children by object name, so it is found even
    // while hidden.
    auto *editor = janela.findChild<QDialog *>(QLatin1String(objeto::EditorCartao));
    if (!editor)
        teste_janela::FalhaFalta("QDialog", QLatin1String(objeto::EditorCartao));
    return *editor;
}

TEsperaManual &JanelaComArquivo::EsperaManualDaVigia()
{
    // The session takes ownership of the wait. The returned reference points into that owned
    // object, and m_sessao lives as long as this fixture.
    auto espera = std::make_unique<TEsperaManual>();
    TEsperaManual &manual = *espera;
    m_sessao.DefineEsperaVigia(std::move(espera));
    return manual;
}

void JanelaComEditor::Dirige(std::function<void(QDialog &)> passos, int *resultado, bool esperaAtivo)
{
    // A zero-delay timer fires only once exec() below has started its modal loop. Scheduling it
    // before the call lets the steps act on a dialog that is really running.
    d->executores[QLatin1String(objeto::EditorCartao)] = [passos, resultado, esperaAtivo](QDialog &dlg) {
        QDialog &cad = dlg;
        // The flag is shared with the timers and set false when exec() returns. A late fallback
        // timer then leaves a later showing of the same dialog alone.
        const auto aberto = std::make_shared<bool>(true);
        QTimer::singleShot(0, &dlg, [&cad, aberto, passos, esperaAtivo] {
            // If the focus wait times out, the steps are skipped and the one-second fallback below
            // closes the dialog with 99.
            if (!esperaAtivo || Ativo(cad))
                passos(cad);
            // Give a dialog that closes by itself the time to do so.
            QTimer::singleShot(1000, &cad, [&cad, aberto] {
                // If the steps clicked Ok, exec() has already returned 1 and set the flag false,
                // so this timer does nothing. If the steps left the dialog open, it ends with 99.
                if (*aberto && cad.isVisible())
                    cad.done(99);
            });
        });
        const int r = dlg.exec();
        *aberto = false;
        // The result pointer is optional. The executor's return value is the one the seam hands
        // back to the window.
        if (resultado)
            *resultado = r;
        return r;
    };
}

} // namespace apoio_comum
