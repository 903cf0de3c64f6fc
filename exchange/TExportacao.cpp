#include "exchange/TExportacao.h"

#include "exchange/TEscritorCsv.h"
#include "exchange/TEscritorVCard.h"
#include "storage/EErro.h"

#include <QFile>
#include <QIODevice>
#include <variant>

namespace {
constexpr qint64 PassoRelato = 1024;
}

qint64 TExportacao::Escreve(TArquivoRegistros &cartoes, QIODevice *saida, const TOpcoes &opcoes,
                            const TRelatoProgresso &relato)
{
    std::variant<TEscritorVCard, TEscritorCsv> escritor =
        opcoes.Tipo == VCard ? std::variant<TEscritorVCard, TEscritorCsv>(std::in_place_index<0>, saida)
                                : std::variant<TEscritorVCard, TEscritorCsv>(std::in_place_index<1>, saida, opcoes.Separador);
    const auto escreve = [&](const TCartao &c) { return std::visit([&](auto &e) { return e.Escreve(c); }, escritor); };
    const auto erro = [&] { return std::visit([](auto &e) { return e.Erro(); }, escritor); };

    const qint64 total = opcoes.Registros ? qint64(opcoes.Registros->size()) : cartoes.Tamanho();
    qint64 escritos = 0;
    TCartao cartao;
    for (qint64 i = 0; i < total; ++i) {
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
    if (!std::visit([](auto &e) { return e.Conclui(); }, escritor))
        throw EErro(erro());
    return escritos;
}

qint64 TExportacao::Exporta(TArquivoRegistros &cartoes, const QString &destino, const TOpcoes &opcoes,
                            const TRelatoProgresso &relato)
{
    // Until the safe replace lands: a plain write, so the command works end to end.
    QFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EErro(arquivo.errorString());
    return Escreve(cartoes, &arquivo, opcoes, relato);
}
