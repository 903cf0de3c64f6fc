// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStatusBar>

// The window's status line, two lines high: a message wider than the window
// wraps instead of being cut. Its whole text is also the tool tip and, for a
// screen reader, the accessible description.
class TLinhaEstado : public QStatusBar
{
    Q_OBJECT

public:
    static constexpr int Linhas = 2;
    static constexpr int Margem = 4; // left and right of the text

    explicit TLinhaEstado(QWidget *pai);

    // Where the message is drawn.
    QRect AreaTexto() const;

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    void Mudou(const QString &mensagem);
};
