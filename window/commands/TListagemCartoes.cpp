// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commands/TListagemCartoes.h"

#include "dialogs/TEscolhaCartoes.h"
#include "session/TTrabalhoArquivo.h"
#include "widgets/TProgresso.h"

std::optional<TListaCartoes::TItens> TListagemCartoes::Lista(TSessaoCartoes &sessao, QWidget *janela)
{
    // The file is opened for reading for the whole listing. Each card's index n is kept in its
    // item as the record number.
    TTrabalhoArquivo trabalho(sessao, TSessaoCartoes::TAcesso::Leitura);
    TProgresso progresso(janela, QStringLiteral("Listando os cartões..."), true);
    const qint64 total = trabalho.Cartoes();
    TListaCartoes::TItens itens;
    itens.reserve(size_t(total));
    for (qint64 n = 0; n < total; ++n) {
        // The progress check before each read lets a stop skip the remaining cards. The final call
        // at total reaches the end even when total is 0.
        if (!progresso.Avanca(n, total))
            return std::nullopt;
        const TCartao cartao = trabalho.Le(n);
        itens.push_back(TListaCartoes::CriaItem(TEscolhaCartoes::TextoItem(cartao), n, cartao.EstaExcluido()));
    }
    if (!progresso.Avanca(total, total))
        return std::nullopt;
    // Conclui is reached only after every card has been read.
    trabalho.Conclui();
    return itens;
}
