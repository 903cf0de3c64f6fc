// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QAction;
class QMenu;
class QToolButton;
class TSessaoCartoes;

// Which commands the album offers, following the session. Every card
// command has a menu item and a tool button, and the two are always
// switched together, so a command never looks available in one place and
// not in the other.
class THabilitacaoComandos : public QObject
{
    Q_OBJECT

public:
    struct Comando
    {
        QAction *item;
        QToolButton *botao;
    };

    THabilitacaoComandos(const TSessaoCartoes &sessao, QMenu *menuCartao, QAction *imprimir, Comando novo,
                         Comando altera, Comando remove, Comando recupera, Comando paginaAnterior,
                         Comando proximaPagina);

private:
    // No file open: no card, print or page command.
    void Fechado();
    // A file open: print, the "Cartão" menu and New (not on a file that may
    // only be read, which offers no command that writes).
    void Aberto();
    // The card in the selected slot: an active card can be altered and
    // removed, a deleted one recovered, an empty slot offers none of them.
    void AlteraRemove(bool habilita);
    void Recupera(bool habilita);
    void Paginas(bool habilita);
    void Abertura(bool aberta);
    void Selecao(int slot);
    static void Habilita(const Comando &comando, bool habilita);

    const TSessaoCartoes &m_sessao;
    QMenu *m_menuCartao;
    QAction *m_imprimir;
    Comando m_novo, m_altera, m_remove, m_recupera, m_paginaAnterior, m_proximaPagina;
};
