// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commands/TComandosManutencao.h"

#include "base/EErro.h"
#include "base/TNumeroTexto.h"
#include "dialogs/TDialogoElimina.h"
#include "dialogs/TDialogoOrganiza.h"
#include "session/TTrabalhoArquivo.h"
#include "widgets/TDialogos.h"
#include "widgets/TProgresso.h"
#include "window/commands/LigaComando.h"

#include <optional>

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
    std::optional<TAlteracaoArquivo> feito;
    TDialogoOrganiza dialogo(m_janela, [&](TDialogoOrganiza &escolha) {
        TProgresso progresso(&escolha, QStringLiteral("Organizando os cartões..."), true);
        feito = trabalho.Organiza(escolha.CampoEscolhido(), progresso.Relato());
        concluido = true;
    });
    if (TDialogos::Atual().Executa(dialogo) != QDialog::Accepted)
        return;
    MostraReescrito(trabalho, !concluido);
    if (feito)
        MostraEstado(m_janela, QStringLiteral("Arquivo organizado: %1.")
                                   .arg(TNumeroTexto::Quantidade(feito->CartoesDepois, QStringLiteral("cartão"),
                                                                 QStringLiteral("cartões"))));
}

void TComandosManutencao::Elimina()
{
    TTrabalhoArquivo trabalho(m_sessao);
    std::optional<qint64> excluidos;
    {
        TProgresso progresso(m_janela, QStringLiteral("Contando os cartões excluídos..."), true);
        excluidos = trabalho.Excluidos(progresso.Relato());
    }
    if (!excluidos)
        return;
    bool concluido = false;
    std::optional<TAlteracaoArquivo> feito;
    TDialogoElimina dialogo(*excluidos, m_janela, [&](TDialogoElimina &aviso) {
        TProgresso progresso(&aviso, QStringLiteral("Eliminando os cartões excluídos..."), true);
        feito = trabalho.EliminaExcluidos(progresso.Relato());
        concluido = true;
    });
    if (TDialogos::Atual().Executa(dialogo) != QDialog::Accepted)
        return;
    MostraReescrito(trabalho, !concluido);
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
void TComandosManutencao::MostraReescrito(TTrabalhoArquivo &trabalho, bool trabalhoFalhou)
{
    try {
        trabalho.MostraReescrito();
    } catch (const EErro &) {
        if (!trabalhoFalhou)
            throw;
    }
}
