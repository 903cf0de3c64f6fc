// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/TRecargaArquivo.h"

#include "session/TSessaoCartoes.h"
#include "session/TUsoArquivo.h"
#include "widgets/Protege.h"

#include <QFileInfo>
#include <QStatusBar>

TRecargaArquivo::TRecargaArquivo(TSessaoCartoes &sessao, QWidget *janela, QStatusBar *estado)
    : QObject(janela), m_sessao(sessao), m_janela(janela), m_estado(estado)
{
    connect(&sessao, &TSessaoCartoes::ArquivoMudouFora, this, [this] { Protege(m_janela, [this] { Recarrega(); }); });
}

void TRecargaArquivo::Recarrega()
{
    if (!m_sessao.EstaAberta())
        return;
    if (!QFileInfo::exists(m_sessao.Caminho())) {
        // Gone for now: a rename in progress, or removed. The next command says
        // what it finds; the status line says it now.
        m_estado->showMessage(
            QStringLiteral("O arquivo %1 foi removido ou renomeado por outro programa.").arg(m_sessao.NomeArquivo()));
        return;
    }
    TUsoArquivo uso(m_sessao, TSessaoCartoes::TAcesso::Leitura);
    const bool mudou = m_sessao.RecarregaPagina();
    uso.Conclui();
    if (mudou)
        m_estado->showMessage(QStringLiteral("O arquivo foi alterado por outro programa: página %1 mostrada de novo.")
                                  .arg(m_sessao.Pagina()));
}
