// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commands/LigaComando.h"

#include "widgets/Protege.h"

#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>

namespace {
QStatusBar *LinhaEstado(QWidget *janela)
{
    // Only a QMainWindow's own direct status bar counts; any other widget, or a window without
    // one, gives null, and both callers then do nothing.
    auto *principal = qobject_cast<QMainWindow *>(janela);
    return principal ? principal->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
} // namespace

void LigaComando(QAction *acao, QWidget *janela, std::function<void()> comando, const QWidget *exige)
{
    // The connection lives on janela, so it ends with the window; exige is held in a QPointer, so
    // once that widget is destroyed it reads as null and no longer blocks the command.
    QObject::connect(acao, &QAction::triggered, janela,
                     [janela, comando = std::move(comando), exige = QPointer<const QWidget>(exige)] {
                         if (exige && !exige->isEnabled())
                             return;
                         ExecutaComando(janela, comando);
                     });
}

void LigaBotao(QAbstractButton *botao, QWidget *janela, std::function<void()> comando)
{
    QObject::connect(botao, &QAbstractButton::clicked, janela,
                     [janela, comando = std::move(comando)] { ExecutaComando(janela, comando); });
}

void ExecutaComando(QWidget *janela, const std::function<void()> &comando)
{
    // The status line is cleared before the command runs, so a message the command sets with
    // MostraEstado stays until the next command.
    if (QStatusBar *estado = LinhaEstado(janela))
        estado->clearMessage();
    Protege(janela, comando);
}

void MostraEstado(QWidget *janela, const QString &texto)
{
    if (QStatusBar *estado = LinhaEstado(janela))
        estado->showMessage(texto);
}
