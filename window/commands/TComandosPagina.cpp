// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commands/TComandosPagina.h"

#include "session/TPaginacao.h"
#include "session/TSessaoCartoes.h"
#include "session/TUsoArquivo.h"
#include "widgets/Protege.h"
#include "widgets/TDialogos.h"
#include "window/commands/LigaComando.h"
#include "window/TTeclasPagina.h"

#include <QToolButton>

TComandosPagina::TComandosPagina(TSessaoCartoes &sessao, QWidget *janela, QToolButton *anterior, QToolButton *proxima)
    : QObject(janela), m_sessao(sessao), m_janela(janela)
{
    LigaBotao(anterior, janela, [this] { Anterior(); });
    LigaBotao(proxima, janela, [this] { Proxima(); });
    new TTeclasPagina( // owned by the window
        janela, anterior, proxima, [this] { Protege(m_janela, [this] { Primeira(); }); },
        [this] { Protege(m_janela, [this] { Ultima(); }); });
}

void TComandosPagina::Anterior()
{
    TUsoArquivo uso(m_sessao);
    if (m_sessao.Pagina() != 1)
        m_sessao.CarregaPagina(m_sessao.Pagina() - 1);
    else if (TDialogos::Atual().Confirmacao(m_janela, QStringLiteral("Primeira página. Retorna ?")))
        m_sessao.CarregaPagina(m_sessao.TotalPaginas());
    uso.Conclui();
}

void TComandosPagina::Proxima()
{
    TUsoArquivo uso(m_sessao);
    if (m_sessao.Pagina() != m_sessao.TotalPaginas())
        m_sessao.CarregaPagina(m_sessao.Pagina() + 1);
    else if (TDialogos::Atual().Confirmacao(m_janela, QStringLiteral("Última página. Retorna ?")))
        m_sessao.CarregaPagina(1);
    uso.Conclui();
}

void TComandosPagina::Primeira()
{
    TUsoArquivo uso(m_sessao);
    m_sessao.CarregaPagina(1);
    uso.Conclui();
}

void TComandosPagina::Ultima()
{
    TUsoArquivo uso(m_sessao);
    m_sessao.CarregaPagina(TPaginacao::PaginaDoUltimo(m_sessao.Cartoes()));
    uso.Conclui();
}
