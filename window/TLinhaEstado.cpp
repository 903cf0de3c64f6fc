// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/TLinhaEstado.h"

#include "widgets/NomesObjetos.h"

#include <QPainter>
#include <QStyleOption>

TLinhaEstado::TLinhaEstado(QWidget *pai) : QStatusBar(pai)
{
    setObjectName(QLatin1String(objeto::Estado));
    setSizeGripEnabled(false);
    setAccessibleName(QStringLiteral("Linha de estado"));
    // Two text lines plus a margin above and below: a 16-pixel line spacing gives 16 * 2 + 8 = 40
    // pixels.
    setFixedHeight(fontMetrics().lineSpacing() * Linhas + 2 * Margem);
    connect(this, &QStatusBar::messageChanged, this, &TLinhaEstado::Mudou);
}

QRect TLinhaEstado::AreaTexto() const
{
    // Inset by Margem at the sides and half of it at the top and bottom: 4 pixels left and right,
    // 2 above and below.
    return rect().adjusted(Margem, Margem / 2, -Margem, -Margem / 2);
}

void TLinhaEstado::Mudou(const QString &mensagem)
{
    // An empty message clears the tool tip and the description too.
    setToolTip(mensagem);
    setAccessibleDescription(mensagem);
}

void TLinhaEstado::paintEvent(QPaintEvent *evento)
{
    // QStatusBar draws a message on one line, cut at the window's edge.
    const QString mensagem = currentMessage();
    // With no message the base class paints as usual, permanent widgets included.
    if (mensagem.isEmpty()) {
        QStatusBar::paintEvent(evento);
        return;
    }
    QPainter pintor(this);
    QStyleOption opcao;
    opcao.initFrom(this);
    // The style's status-bar panel is painted first, so the wrapped text sits on the usual
    // background.
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &opcao, &pintor, this);
    pintor.setPen(palette().color(QPalette::WindowText));
    pintor.drawText(AreaTexto(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, mensagem);
}
