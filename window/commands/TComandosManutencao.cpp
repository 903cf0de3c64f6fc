// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commands/TComandosManutencao.h"

#include "base/EErro.h"
#include "base/TNumeroTexto.h"
#include "dialogs/TDialogoElimina.h"
#include "dialogs/TDialogoOrganiza.h"
#include "session/TSessaoCartoes.h"
#include "session/TTrabalhoArquivo.h"
#include "session/TUsoArquivo.h"
#include "widgets/TDialogos.h"
#include "widgets/TProgresso.h"
#include "window/commands/LigaComando.h"

#include <QAction>
#include <optional>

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
    std::optional<TAlteracaoArquivo> feito;
    TDialogoOrganiza dialogo(m_janela, [&](TDialogoOrganiza &escolha) {
        TTrabalhoArquivo trabalho(m_sessao, TSessaoCartoes::TAcesso::Escrita);
        TProgresso progresso(&escolha, QStringLiteral("Organizando os cartões..."), true);
        feito = trabalho.Organiza(escolha.CampoEscolhido(), progresso.Relato());
        concluido = true;
    });
    if (TDialogos::Atual().Executa(dialogo) != QDialog::Accepted)
        return;
    MostraReescrito(!concluido);
    if (feito)
        MostraEstado(m_janela, QStringLiteral("Arquivo organizado: %1.")
                                   .arg(TNumeroTexto::Quantidade(feito->CartoesDepois, QStringLiteral("cartão"),
                                                                 QStringLiteral("cartões"))));
}

void TComandosManutencao::Elimina()
{
    ExigeArquivo();
    std::optional<qint64> excluidos;
    {
        // Counted under a shared lock that goes before the question waits.
        TTrabalhoArquivo contagem(m_sessao, TSessaoCartoes::TAcesso::Leitura);
        TProgresso progresso(m_janela, QStringLiteral("Contando os cartões excluídos..."), true);
        excluidos = contagem.Excluidos(progresso.Relato());
    }
    if (!excluidos)
        return;
    bool concluido = false;
    std::optional<TAlteracaoArquivo> feito;
    TDialogoElimina dialogo(*excluidos, m_janela, [&](TDialogoElimina &aviso) {
        TTrabalhoArquivo trabalho(m_sessao, TSessaoCartoes::TAcesso::Escrita);
        TProgresso progresso(&aviso, QStringLiteral("Eliminando os cartões excluídos..."), true);
        feito = trabalho.EliminaExcluidos(progresso.Relato());
        concluido = true;
    });
    if (TDialogos::Atual().Executa(dialogo) != QDialog::Accepted)
        return;
    MostraReescrito(!concluido);
    if (feito)
        MostraEstado(m_janela, TextoEliminados(feito->CartoesAntes - feito->CartoesDepois, feito->CartoesDepois));
}

// "3 cartões excluídos eliminados; ficam 1.230 cartões."
QString TComandosManutencao::TextoEliminados(qint64 eliminados, qint64 restantes)
{
    const QString ficam = restantes == 1 ? QStringLiteral("fica 1 cartão")
                                         : QStringLiteral("ficam %1 cartões").arg(TNumeroTexto::Numero(restantes));
    if (eliminados == 0)
        return QStringLiteral("Nenhum cartão excluído a eliminar; %1.").arg(ficam);
    return QStringLiteral("%1; %2.").arg(TNumeroTexto::Quantidade(eliminados,
                                                                  QStringLiteral("cartão excluído eliminado"),
                                                                  QStringLiteral("cartões excluídos eliminados")),
                                         ficam);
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
