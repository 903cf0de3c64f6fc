// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TDialogoElimina.h"

#include "base/TNumeroTexto.h"
#include "widgets/TBotoesDialogo.h"
#include "widgets/TEstilo.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {
// Altura stays fixed; Largura is only the starting width, which Alarga may widen.
constexpr int Largura = 250;
constexpr int Altura = 191;
// A title bar's icon and buttons, beside its text.
constexpr int BotoesDoTitulo = 110;
} // namespace

namespace {
// Zero says nothing will be removed. One uses the singular phrase. Any other count is formatted by
// TNumeroTexto::Numero into "os N cartões excluídos" inside the warning sentence.
QString Explicacao(qint64 excluidos)
{
    if (excluidos == 0)
        return QStringLiteral("Não há cartões excluídos no arquivo: nenhum cartão será removido.");
    return QStringLiteral("O processo de eliminação removerá do arquivo %1. A modificação será um processo permanente.")
        .arg(excluidos == 1 ? QStringLiteral("1 cartão excluído")
                            : QStringLiteral("os %1 cartões excluídos").arg(TNumeroTexto::Numero(excluidos)));
}
} // namespace

TDialogoElimina::TDialogoElimina(qint64 excluidos, QWidget *pai, TAoConfirmar aoConfirmar)
    : QDialog(pai, TEstilo::MolduraDialogo)
{
    setObjectName(QStringLiteral("TDialogoElimina"));
    setWindowTitle(QStringLiteral("Eliminação dos Excluídos"));
    setFixedSize(Largura, Altura);
    setFont(TEstilo::Fonte());

    auto *explicacao = new QLabel(Explicacao(excluidos), this);
    explicacao->setObjectName(QStringLiteral("Explicacao"));
    // The controls are placed for the 250 px width; Alarga later shifts them sideways if the
    // dialog grows.
    explicacao->setGeometry(13, 72, 225, 65);
    explicacao->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    explicacao->setWordWrap(true);
    explicacao->setFont(TEstilo::Fonte(13));
    TEstilo::Colore(explicacao, TEstilo::Marinho);

    auto *atencao = new QLabel(QStringLiteral("Atenção"), this);
    atencao->setObjectName(QStringLiteral("Atencao"));
    atencao->setGeometry(32, 16, 185, 41);
    atencao->setFrameStyle(QFrame::Panel | QFrame::Raised);
    atencao->setLineWidth(2);
    atencao->setAlignment(Qt::AlignCenter);
    atencao->setFont(TEstilo::Fonte(19));
    TEstilo::Colore(atencao, TEstilo::Vinho);

    // The callback is moved into the lambda. It is checked on every click, so an empty one makes
    // OK do no work of its own.
    QPushButton *ok = TBotoesDialogo::CriaOk(this, [this, aoConfirmar = std::move(aoConfirmar)] {
        if (aoConfirmar)
            aoConfirmar(*this);
    });
    ok->setGeometry(8, 159, 75, 24);
    QPushButton *cancela = TBotoesDialogo::CriaCancela(this);
    cancela->setGeometry(164, 159, 75, 24);
    QWidget::setTabOrder(ok, cancela);
    // Focus starts on OK.
    ok->setFocus();

    TEstilo::FundoClaro(this);
    // This must come after every control exists, because Alarga moves only the children present
    // when it runs.
    Alarga();
}

void TDialogoElimina::Alarga()
{
    // Wide enough for the whole title in a bold title bar, the controls
    // kept in the middle.
    QFont negrito = QApplication::font();
    negrito.setBold(true);
    // For example, a title 180 px wide in bold gives 180 + 110 = 290. That exceeds 250, so each
    // control shifts right by (290 - 250) / 2 = 20.
    const int largura = std::max(Largura, QFontMetrics(negrito).horizontalAdvance(windowTitle()) + BotoesDoTitulo);
    // Only direct children are moved: every control here is parented to the dialog itself.
    for (QWidget *controle : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        controle->move(controle->x() + (largura - Largura) / 2, controle->y());
    setFixedSize(largura, Altura);
}

void TDialogoElimina::showEvent(QShowEvent *evento)
{
    // The dialog is centred on the screen each time it is shown, before the base class handles the
    // event.
    TEstilo::CentraNaTela(this);
    QDialog::showEvent(evento);
}
