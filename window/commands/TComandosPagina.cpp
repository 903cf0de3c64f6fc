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
    // The Home and End handlers below get their own Protege around Primeira and Ultima.
    LigaBotao(anterior, janela, [this] { Anterior(); });
    LigaBotao(proxima, janela, [this] { Proxima(); });
    new TTeclasPagina( // owned by the window
        janela, anterior, proxima, [this] { Protege(m_janela, [this] { Primeira(); }); },
        [this] { Protege(m_janela, [this] { Ultima(); }); });
}

qint64 TComandosPagina::TotalAtual()
{
    // Counted as the file stands now, and closed before any question waits.
    TUsoArquivo uso(m_sessao, TSessaoCartoes::TAcesso::Leitura);
    uso.Conclui();
    return m_sessao.TotalPaginas();
}

void TComandosPagina::Anterior()
{
    // The total is read first, so the file is opened and counted even when the page only moves
    // back.
    const qint64 total = TotalAtual();
    // From page 1 it offers to wrap to the last page. For example, with 7 pages a Yes loads page
    // 7.
    if (m_sessao.Pagina() != 1)
        m_sessao.CarregaPagina(m_sessao.Pagina() - 1);
    else if (TDialogos::Atual().Confirmacao(m_janela, QStringLiteral("Primeira página. Retorna ?")))
        m_sessao.CarregaPagina(total);
}

void TComandosPagina::Proxima()
{
    // The total is counted before the comparison. On the last page, a Yes wraps to page 1.
    if (m_sessao.Pagina() != TotalAtual())
        m_sessao.CarregaPagina(m_sessao.Pagina() + 1);
    else if (TDialogos::Atual().Confirmacao(m_janela, QStringLiteral("Última página. Retorna ?")))
        m_sessao.CarregaPagina(1);
}

void TComandosPagina::Primeira()
{
    // The file stays open for reading around the load; Conclui is reached only if the load does
    // not throw.
    TUsoArquivo uso(m_sessao, TSessaoCartoes::TAcesso::Leitura);
    m_sessao.CarregaPagina(1);
    uso.Conclui();
}

void TComandosPagina::Ultima()
{
    TUsoArquivo uso(m_sessao, TSessaoCartoes::TAcesso::Leitura);
    // The last page comes from the card count, not from TotalPaginas.
    m_sessao.CarregaPagina(TPaginacao::PaginaDoUltimo(m_sessao.Cartoes()));
    uso.Conclui();
}
