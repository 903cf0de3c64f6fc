// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commands/TComandosManutencao.h"

#include "base/EErro.h"
#include "dialogs/TDialogoElimina.h"
#include "dialogs/TDialogoOrganiza.h"
#include "session/TSessaoCartoes.h"
#include "session/TTrabalhoArquivo.h"
#include "session/TUsoArquivo.h"
#include "widgets/TDialogos.h"
#include "widgets/TProgresso.h"
#include "window/commands/LigaComando.h"

#include <QAction>

TComandosManutencao::TComandosManutencao(TSessaoCartoes &sessao, QWidget *janela, QAction *organiza, QAction *elimina)
    : QObject(janela), m_sessao(sessao), m_janela(janela)
{
    LigaComando(organiza, janela, [this] { Organiza(); });
    LigaComando(elimina, janela, [this] { Elimina(); });
    // Both rewrite the file: not one that may only be read.
    for (QAction *acao : {organiza, elimina})
        connect(&sessao, &TSessaoCartoes::AberturaMudou, acao,
                [&sessao, acao] { acao->setEnabled(!sessao.SomenteLeitura()); });
}

// Stopping leaves the card file exactly as it was: the work file is removed
// and nothing has replaced the card file yet.
void TComandosManutencao::Organiza()
{
    ExigeArquivo();
    bool concluido = false;
    TDialogoOrganiza dialogo(m_janela, [&](TDialogoOrganiza &escolha) {
        TTrabalhoArquivo trabalho(m_sessao, TSessaoCartoes::TAcesso::Escrita);
        TProgresso progresso(&escolha, QStringLiteral("Organizando os cartões..."), true);
        trabalho.Organiza(escolha.CampoEscolhido(), progresso.Relato());
        concluido = true;
    });
    if (TDialogos::Atual().Executa(dialogo) == QDialog::Accepted)
        MostraReescrito(!concluido);
}

void TComandosManutencao::Elimina()
{
    ExigeArquivo();
    bool concluido = false;
    TDialogoElimina dialogo(m_janela, [&](TDialogoElimina &aviso) {
        TTrabalhoArquivo trabalho(m_sessao, TSessaoCartoes::TAcesso::Escrita);
        TProgresso progresso(&aviso, QStringLiteral("Eliminando os cartões excluídos..."), true);
        trabalho.EliminaExcluidos(progresso.Relato());
        concluido = true;
    });
    if (TDialogos::Atual().Executa(dialogo) == QDialog::Accepted)
        MostraReescrito(!concluido);
}

// The dialog's OK rewrote the file, or reported why it could not: the window
// shows page 1 of what the file now holds, as an open file. A file that
// cannot be shown leaves the window closed, with one error box in all.
void TComandosManutencao::ExigeArquivo()
{
    // A missing file fails before the dialog; the file is closed while the
    // dialog waits for the user, and opened for writing at its OK.
    TUsoArquivo(m_sessao, TSessaoCartoes::TAcesso::Leitura).Conclui();
}

void TComandosManutencao::MostraReescrito(bool trabalhoFalhou)
{
    try {
        m_sessao.MostraReescrito();
    } catch (const EErro &) {
        if (!trabalhoFalhou)
            throw;
    }
}
