#include "window/THabilitacaoComandos.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

THabilitacaoComandos::THabilitacaoComandos(QMenu *menuCartao, QAction *imprimir, Comando novo, Comando altera,
                                           Comando remove, Comando recupera, Comando paginaAnterior,
                                           Comando proximaPagina)
    : m_menuCartao(menuCartao), m_imprimir(imprimir), m_novo(novo), m_altera(altera), m_remove(remove),
      m_recupera(recupera), m_paginaAnterior(paginaAnterior), m_proximaPagina(proximaPagina)
{
}

void THabilitacaoComandos::Habilita(const Comando &comando, bool habilita)
{
    if (comando.item)
        comando.item->setEnabled(habilita);
    if (comando.botao)
        comando.botao->setEnabled(habilita);
}

void THabilitacaoComandos::Fechado()
{
    m_imprimir->setEnabled(false);
    m_menuCartao->setEnabled(false);
    m_menuCartao->menuAction()->setEnabled(false);
    for (const Comando &c : {m_novo, m_altera, m_remove, m_recupera, m_paginaAnterior, m_proximaPagina})
        Habilita(c, false);
}

void THabilitacaoComandos::Aberto()
{
    m_imprimir->setEnabled(true);
    m_menuCartao->setEnabled(true);
    m_menuCartao->menuAction()->setEnabled(true);
    Habilita(m_novo, true);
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
