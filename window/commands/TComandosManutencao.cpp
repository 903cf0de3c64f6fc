// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commands/TComandosManutencao.h"

#include "base/EErro.h"
#include "dialogs/TDialogoElimina.h"
#include "dialogs/TDialogoOrganiza.h"
#include "session/TTrabalhoArquivo.h"
#include "widgets/TDialogos.h"
#include "widgets/TProgresso.h"
#include "window/commands/LigaComando.h"

TComandosManutencao::TComandosManutencao(TSessaoCartoes &sessao, QWidget *janela, QAction *organiza, QAction *elimina)
    : QObject(janela), m_sessao(sessao), m_janela(janela)
{
    LigaComando(organiza, janela, [this] { Organiza(); });
    LigaComando(elimina, janela, [this] { Elimina(); });
}

// Stopping leaves the card file exactly as it was: the work file is removed
// and nothing has replaced the card file yet.
void TComandosManutencao::Organiza()
{
    TTrabalhoArquivo trabalho(m_sessao);
    bool concluido = false;
    TDialogoOrganiza dialogo(m_janela, [&](TDialogoOrganiza &escolha) {
        TProgresso progresso(&escolha, QStringLiteral("Organizando os cartões..."), true);
        trabalho.Organiza(escolha.CampoEscolhido(), progresso.Relato());
        concluido = true;
    });
    if (TDialogos::Atual().Executa(dialogo) == QDialog::Accepted)
        MostraReescrito(trabalho, !concluido);
}

void TComandosManutencao::Elimina()
{
    TTrabalhoArquivo trabalho(m_sessao);
    bool concluido = false;
    TDialogoElimina dialogo(m_janela, [&](TDialogoElimina &aviso) {
        TProgresso progresso(&aviso, QStringLiteral("Eliminando os cartões excluídos..."), true);
        trabalho.EliminaExcluidos(progresso.Relato());
        concluido = true;
    });
    if (TDialogos::Atual().Executa(dialogo) == QDialog::Accepted)
        MostraReescrito(trabalho, !concluido);
}

// The dialog's OK rewrote the file, or reported why it could not: the window
// shows page 1 of what the file now holds, as an open file. A file that
// cannot be shown leaves the window closed, with one error box in all.
void TComandosManutencao::MostraReescrito(TTrabalhoArquivo &trabalho, bool trabalhoFalhou)
{
    try {
        trabalho.MostraReescrito();
    } catch (const EErro &) {
        if (!trabalhoFalhou)
            throw;
    }
}
