// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commands/LigaComando.h"

#include "widgets/Protege.h"

#include <QAbstractButton>
#include <QAction>
#include <QPointer>

void LigaComando(QAction *acao, QWidget *janela, std::function<void()> comando, const QWidget *exige)
{
    QObject::connect(acao, &QAction::triggered, janela,
                     [janela, comando = std::move(comando), exige = QPointer<const QWidget>(exige)] {
                         if (exige && !exige->isEnabled())
                             return;
                         Protege(janela, comando);
                     });
}

void LigaBotao(QAbstractButton *botao, QWidget *janela, std::function<void()> comando)
{
    QObject::connect(botao, &QAbstractButton::clicked, janela,
                     [janela, comando = std::move(comando)] { Protege(janela, comando); });
}
