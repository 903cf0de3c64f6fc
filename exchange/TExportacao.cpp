// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TExportacao.h"

#include "exchange/TEscritorCsv.h"
#include "exchange/TEscritorVCard.h"
#include "exchange/TSaidaDescritor.h"
#include "base/EErro.h"
#include "storage/NomeTrabalho.h"
#include "storage/TSubstituicaoSegura.h"

#include <QIODevice>
#include <variant>

namespace {
// Progress is reported every 1024 records looked at, skipped deleted cards included; record 0
// reports first, so the user can stop before anything is written.
constexpr qint64 PassoRelato = 1024;
} // namespace

qint64 TExportacao::Escreve(TArquivoRegistros &cartoes, QIODevice *saida, const TOpcoes &opcoes,
                            const TRelatoProgresso &relato)
{
    // Any Tipo other than VCard gets the CSV writer, which alone takes the separator.
    std::variant<TEscritorVCard, TEscritorCsv> escritor =
        opcoes.Tipo == VCard
            ? std::variant<TEscritorVCard, TEscritorCsv>(std::in_place_index<0>, saida)
            : std::variant<TEscritorVCard, TEscritorCsv>(std::in_place_index<1>, saida, opcoes.Separador);
    const auto escreve = [&](const TCartao &c) { return std::visit([&](auto &e) { return e.Escreve(c); }, escritor); };
    const auto erro = [&] { return std::visit([](auto &e) { return e.Erro(); }, escritor); };

    // With Registros set, only those record numbers are visited, in their order. The total counts
    // deleted cards too, so the count returned can be below it.
    const qint64 total = opcoes.Registros ? qint64(opcoes.Registros->size()) : cartoes.Tamanho();
    qint64 escritos = 0;
    TCartao cartao;
    for (qint64 i = 0; i < total; ++i) {
        // A stop returns -1 before Conclui, so the pending block is never written.
        if (relato && i % PassoRelato == 0 && !relato(i, total))
            return -1;
        cartoes.Posiciona(opcoes.Registros ? (*opcoes.Registros)[size_t(i)] : i);
        cartoes.Le(cartao);
        if (cartao.EstaExcluido() && !opcoes.IncluiExcluidos)
            continue;
        if (!escreve(cartao))
            throw EErro(erro());
        ++escritos;
    }
    // Conclui writes the last gathered block; its failure raises with the writer's message, like a
    // failed card.
    if (!std::visit([](auto &e) { return e.Conclui(); }, escritor))
        throw EErro(erro());
    return escritos;
}

qint64 TExportacao::Exporta(TArquivoRegistros &cartoes, const QString &destino, const TOpcoes &opcoes,
                            const TRelatoProgresso &relato)
{
    // Checked before the work file exists, since renaming over the open card file would lose it.
    if (MesmoArquivo(destino, cartoes.Caminho()))
        throw EErro(QStringLiteral("O destino \"%1\" é o próprio arquivo de cartões, que a exportação apagaria; "
                                   "nada foi gravado")
                        .arg(destino));
    // Written whole into a work file beside the real target (links
    // resolved), created exclusively, with the old file's mode and owner,
    // then renamed over it; a stop or a failure leaves the old file as it was.
    TSubstituicaoSegura troca(destino);
    TSaidaDescritor trabalho(troca.Descritor(), troca.CaminhoTrabalho(), destino);
    const qint64 escritos = Escreve(cartoes, &trabalho, opcoes, relato);
    // A stop returns before Conclui, so no rename happens.
    if (escritos < 0)
        return -1;
    // Closed before Conclui, so the file is whole when it takes the destination's name.
    trabalho.close();
    troca.Conclui();
    return escritos;
}
