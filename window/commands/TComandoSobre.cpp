// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commands/TComandoSobre.h"

#include "dialogs/TCaixaSobre.h"
#include "window/commands/LigaComando.h"

#include <QWidget>

namespace {
TCaixaSobre::TTextos TextosSobre()
{
    return {QStringLiteral("Brivala"), QStringLiteral("Versão 1.0"), QStringLiteral("Copyright © 2026 Equipe Cartões"),
            QStringLiteral("Realiza o cadastro de cartões de visita"),
            QStringLiteral("Feito em C++ com Qt 6 para Linux")};
}
} // namespace

TComandoSobre::TComandoSobre(QWidget *janela, QAction *sobre) : QObject(janela)
{
    LigaComando(sobre, janela, [this] { Mostra(); });
}

void TComandoSobre::Mostra()
{
    TCaixaSobre::Mostra(TextosSobre());
}
