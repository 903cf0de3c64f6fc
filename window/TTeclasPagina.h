// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

class QToolButton;
class QWidget;

// Page keys of the album, from anywhere in the window: PgUp and PgDn act as
// the page buttons (with their wrap-around questions), Ctrl+Home and
// Ctrl+End go to the first page and to the page of the last card. The keys
// work while the page buttons do; the buttons' hints name them.
class TTeclasPagina : public QObject
{
    Q_OBJECT

public:
    TTeclasPagina(QWidget *janela, QToolButton *anterior, QToolButton *proxima, std::function<void()> primeira,
                  std::function<void()> ultima);

private:
    void Liga(QWidget *janela, const QKeySequence &tecla, std::function<void()> acao);

    QToolButton *m_anterior;
    QToolButton *m_proxima;
};
