// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/THabilitacaoComandos.h"

#include "session/TSessaoCartoes.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

// The object is parented to the "Cartão" menu and lives as long as it; the session is held by
// reference and must outlive it.
THabilitacaoComandos::THabilitacaoComandos(const TSessaoCartoes &sessao, QMenu *menuCartao, QAction *imprimir,
                                           Comando novo, Comando altera, Comando remove, Comando recupera,
                                           Comando paginaAnterior, Comando proximaPagina)
    : QObject(menuCartao), m_sessao(sessao), m_menuCartao(menuCartao), m_imprimir(imprimir), m_novo(novo),
      m_altera(altera), m_remove(remove), m_recupera(recupera), m_paginaAnterior(paginaAnterior),
      m_proximaPagina(proximaPagina)
{
    // Opening and closing switch the file-wide commands, and a new selection recomputes the card
    // commands for that slot.
    connect(&sessao, &TSessaoCartoes::AberturaMudou, this, &THabilitacaoComandos::Abertura);
    connect(&sessao, &TSessaoCartoes::SelecaoMudou, this, &THabilitacaoComandos::Selecao);
    // Page 0 of 0 is the closed state, which offers no page command.
    connect(&sessao, &TSessaoCartoes::PaginaMostrada, this, [this](qint64, qint64 total) { Paginas(total > 1); });
}

void THabilitacaoComandos::Abertura(bool aberta)
{
    if (aberta)
        Aberto();
    else
        Fechado();
}

// Example: a deleted card on a writable file enables only Recupera, an active one only Altera and
// Remove, and an empty slot (record below 0) neither; a read-only file enables none.
void THabilitacaoComandos::Selecao(int slot)
{
    const bool excluido = m_sessao.SlotExcluido(slot);
    const bool grava = !m_sessao.SomenteLeitura();
    Recupera(excluido && grava);
    AlteraRemove(m_sessao.RegistroDoSlot(slot) >= 0 && !excluido && grava);
}

void THabilitacaoComandos::Habilita(const Comando &comando, bool habilita)
{
    // Either half may be null, as the page commands pass no menu item.
    if (comando.item)
        comando.item->setEnabled(habilita);
    if (comando.botao)
        comando.botao->setEnabled(habilita);
}

void THabilitacaoComandos::Fechado()
{
    m_imprimir->setEnabled(false);
    // Both the menu and its entry in the menu bar are disabled, so the menu title greys out too.
    m_menuCartao->setEnabled(false);
    m_menuCartao->menuAction()->setEnabled(false);
    for (const Comando &c : {m_novo, m_altera, m_remove, m_recupera, m_paginaAnterior, m_proximaPagina})
        Habilita(c, false);
}

// Only Novo is switched here; Altera, Remove, Recupera and the page commands keep the state
// Fechado left until the next selection or page signal sets them.
void THabilitacaoComandos::Aberto()
{
    m_imprimir->setEnabled(true);
    m_menuCartao->setEnabled(true);
    m_menuCartao->menuAction()->setEnabled(true);
    Habilita(m_novo, !m_sessao.SomenteLeitura());
}

void THabilitacaoComandos::AlteraRemove(bool habilita)
{
    Habilita(m_altera, habilita);
    Habilita(m_remove, habilita);
}

void THabilitacaoComandos::Recupera(bool habilita)
{
    Habilita(m_recupera, habilita);
}

void THabilitacaoComandos::Paginas(bool habilita)
{
    Habilita(m_paginaAnterior, habilita);
    Habilita(m_proximaPagina, habilita);
}
