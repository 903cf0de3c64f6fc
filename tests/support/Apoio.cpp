#include "support/Apoio.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <memory>

namespace apoio_comum {

void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mod)
{
    QWidget *alvo = QApplication::focusWidget();
    QVERIFY(alvo);
    QTest::keyClick(alvo, tecla, mod);
}

void Digita(QWidget *alvo, const QString &texto)
{
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, alvo, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

bool Ativo(QWidget &janela)
{
    return QTest::qWaitFor([&janela] {
        const QWidget *foco = QApplication::focusWidget();
        return janela.isActiveWindow() && foco && foco->window() == &janela;
    });
}

void JanelaComArquivo::Abre(const QList<TCartao> &cartoes)
{
    QVERIFY(GravaCartoes(Caminho(), cartoes));
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    d->arquivosEscolhidos.enqueue(Caminho());
    janela.AbrirArquivo->trigger();
    QCOMPARE(d->Erros(), QStringList());
}

void JanelaComEditor::Dirige(std::function<void(TEditorCartao &)> passos, int *resultado, bool esperaAtivo)
{
    d->executores[QStringLiteral("TEditorCartao")] = [passos, resultado, esperaAtivo](QDialog &dlg) {
        auto &cad = static_cast<TEditorCartao &>(dlg);
        const auto aberto = std::make_shared<bool>(true);
        QTimer::singleShot(0, &dlg, [&cad, aberto, passos, esperaAtivo] {
            if (!esperaAtivo || Ativo(cad))
                passos(cad);
            // Give a dialog that closes by itself the time to do so.
            QTimer::singleShot(1000, &cad, [&cad, aberto] {
                if (*aberto && cad.isVisible())
                    cad.done(99);
            });
        });
        const int r = dlg.exec();
        *aberto = false;
        if (resultado)
            *resultado = r;
        return r;
    };
}

} // namespace apoio_comum
