// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commands/TComandoSobre.h"

#include "dialogs/TCaixaSobre.h"
#include "session/TSessaoCartoes.h"
#include "system/TSistema.h"
#include "window/commands/LigaComando.h"

#include <QDir>
#include <QWidget>

namespace {
TCaixaSobre::TTextos TextosSobre()
{
    return {QStringLiteral("Brivala"), QStringLiteral("Versão 1.0"), QStringLiteral("Copyright © 2026 Equipe Cartões"),
            QStringLiteral("Realiza o cadastro de cartões de visita"),
            QStringLiteral("Feito em C++ com Qt 6 para Linux")};
}
} // namespace

TComandoSobre::TComandoSobre(const TSessaoCartoes &sessao, QWidget *janela, QAction *sobre)
    : QObject(janela), m_sessao(sessao)
{
    // No exige widget is passed, so the about box opens whatever state the menus are in.
    LigaComando(sobre, janela, [this] { Mostra(); });
}

void TComandoSobre::Mostra()
{
    // The second path is the session's file path, which can be empty, as PastaInicial in the file
    // commands allows.
    TCaixaSobre::Mostra(TextosSobre(), TSistema::Maquina({QDir::homePath(), m_sessao.Caminho()}));
}
