#include "window/commands/TComandosManutencao.h"

#include "dialogs/TDialogoElimina.h"
#include "dialogs/TDialogoOrganiza.h"
#include "session/TSessaoCartoes.h"
#include "session/TUsoArquivo.h"
#include "base/EErro.h"
#include "widgets/TDialogos.h"
#include "window/commands/LigaComando.h"

TComandosManutencao::TComandosManutencao(TSessaoCartoes &sessao, QWidget *janela, QAction *organiza,
                                         QAction *elimina)
    : QObject(janela), m_sessao(sessao), m_janela(janela)
{
    LigaComando(organiza, janela, [this] { Organiza(); });
    LigaComando(elimina, janela, [this] { Elimina(); });
}

void TComandosManutencao::Organiza()
{
    TUsoArquivo uso(m_sessao);
    TDialogoOrganiza dialogo(m_sessao.Arquivo(), m_sessao.Registro(), m_sessao.Caminho(), m_janela);
    Executa(dialogo, dialogo.Falhou());
}

void TComandosManutencao::Elimina()
{
    TUsoArquivo uso(m_sessao);
    TDialogoElimina dialogo(m_sessao.Arquivo(), m_sessao.Registro(), m_sessao.Caminho(), m_janela);
    Executa(dialogo, dialogo.Falhou());
}

void TComandosManutencao::Executa(QDialog &dialogo, const bool &trabalhoFalhou)
{
    if (TDialogos::Atual().Executa(dialogo) == QDialog::Accepted)
        MostraReescrito(trabalhoFalhou);
}

// The dialog's OK rewrote the file, or reported why it could not: the window
// shows page 1 of what the file now holds, as an open file. A file that
// cannot be shown leaves the window closed, with one error box in all.
void TComandosManutencao::MostraReescrito(bool trabalhoFalhou)
{
    try {
        m_sessao.MostraReescrito();
    } catch (const EErro &) {
        if (!trabalhoFalhou)
            throw;
    }
}
