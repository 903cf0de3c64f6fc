// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/TTeclasPagina.h"

#include <QShortcut>
#include <QToolButton>

TTeclasPagina::TTeclasPagina(QWidget *janela, QToolButton *anterior, QToolButton *proxima,
                             std::function<void()> primeira, std::function<void()> ultima)
    : QObject(janela), m_anterior(anterior), m_proxima(proxima)
{
    Liga(janela, QKeySequence(Qt::Key_PageUp), [this] { m_anterior->click(); });
    Liga(janela, QKeySequence(Qt::Key_PageDown), [this] { m_proxima->click(); });
    Liga(janela, QKeySequence(Qt::CTRL | Qt::Key_Home), std::move(primeira));
    Liga(janela, QKeySequence(Qt::CTRL | Qt::Key_End), std::move(ultima));
    anterior->setToolTip(anterior->toolTip() + QStringLiteral(" (PgUp; Ctrl+Home: primeira página)"));
    proxima->setToolTip(proxima->toolTip() + QStringLiteral(" (PgDn; Ctrl+End: página do último cartão)"));
}

void TTeclasPagina::Liga(QWidget *janela, const QKeySequence &tecla, std::function<void()> acao)
{
    // A window shortcut is matched before the slot that has the focus sees
    // the key, so the slot's text never scrolls under these keys.
    auto *atalho = new QShortcut(tecla, janela);
    atalho->setContext(Qt::WindowShortcut);
    connect(atalho, &QShortcut::activated, this, [this, acao = std::move(acao)] {
        if (m_proxima->isEnabled())
            acao();
    });
}
