// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TesteJanela.h"
#include "widgets/NomesObjetos.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

namespace teste_janela {

void FalhaFalta(const char *tipo, const QString &nome)
{
    // qFail reports this file and line rather than the caller's, and it does not leave the calling
    // function, so callers return on their own after it.
    const QByteArray texto = QStringLiteral("nenhum %1 com objectName \"%2\"").arg(QLatin1String(tipo), nome).toUtf8();
    QTest::qFail(texto.constData(), __FILE__, __LINE__);
}

bool Aciona(QObject &raiz, const char *nomeAcao)
{
    QAction *acao = Widget<QAction>(raiz, nomeAcao);
    if (!acao)
        return false;
    // A missing action has already failed the test inside Widget; a disabled one fails here and is
    // never triggered.
    if (!acao->isEnabled()) {
        const QByteArray texto = QByteArray("a ação \"") + nomeAcao + "\" está desabilitada";
        QTest::qFail(texto.constData(), __FILE__, __LINE__);
        return false;
    }
    acao->trigger();
    return true;
}

QString NomeSlot(int slot)
{
    // No range check is made: any int is appended to the prefix.
    return QString::fromLatin1(objeto::PrefixoSlot) + QString::number(slot);
}

QPlainTextEdit *Slot(QObject &raiz, int slot)
{
    return Widget<QPlainTextEdit>(raiz, NomeSlot(slot).toLatin1().constData());
}

QString PrimeiraLinha(QObject &raiz, int slot)
{
    const QPlainTextEdit *memo = Slot(raiz, slot);
    // Takes the text before the first newline; an empty box gives "".
    return memo ? memo->toPlainText().section(u'\n', 0, 0) : QString();
}

QString RotuloPagina(QObject &raiz)
{
    const QLabel *rotulo = Widget<QLabel>(raiz, objeto::RotuloPaginaAtual);
    return rotulo ? rotulo->text() : QString();
}

bool Habilitado(QObject &raiz, const char *nome)
{
    // The first child with this name is taken whatever its type, and it is tested as a QAction
    // before a QWidget.
    const QObject *alvo = raiz.findChild<QObject *>(QString::fromLatin1(nome));
    if (const auto *acao = qobject_cast<const QAction *>(alvo))
        return acao->isEnabled();
    if (const auto *widget = qobject_cast<const QWidget *>(alvo))
        return widget->isEnabled();
    FalhaFalta("QAction ou QWidget", QString::fromLatin1(nome));
    return false;
}

int SlotSelecionado(QObject &raiz)
{
    int selecionado = 0;
    for (int k = 1; k <= Slots; ++k) {
        const QPlainTextEdit *memo = Slot(raiz, k);
        if (!memo)
            return -1;
        // Only a frame style exactly equal to Panel | Raised counts as selected.
        if (memo->frameStyle() != (QFrame::Panel | QFrame::Raised))
            continue;
        // A second raised slot fails at once, naming both slot numbers.
        if (selecionado) {
            const QByteArray texto =
                QStringLiteral("os slots %1 e %2 estão ambos em relevo").arg(selecionado).arg(k).toUtf8();
            QTest::qFail(texto.constData(), __FILE__, __LINE__);
            return -1;
        }
        selecionado = k;
    }
    return selecionado;
}

QString Habilitacao(QObject &raiz)
{
    QString estado;
    // The fixed order sets the digit positions: with Atualizar and Remover enabled and Recuperar
    // disabled the result is "110".
    for (const char *nome : {objeto::Atualizar, objeto::Remover, objeto::Recuperar}) {
        const QAction *acao = Widget<QAction>(raiz, nome);
        if (!acao)
            return QString();
        estado += acao->isEnabled() ? u'1' : u'0';
    }
    return estado;
}

} // namespace teste_janela
