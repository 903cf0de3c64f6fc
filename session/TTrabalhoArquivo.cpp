// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/TTrabalhoArquivo.h"

#include "base/EErro.h"
#include "exchange/TImportacao.h"
#include "session/TSessaoCartoes.h"
#include "storage/TReescrita.h"

// m_sessao is declared before m_uso and so is bound first; building m_uso opens the session's
// file, so a failed open raises here and this object's destructor never runs.
TTrabalhoArquivo::TTrabalhoArquivo(TSessaoCartoes &sessao, TSessaoCartoes::TAcesso acesso)
    : m_sessao(sessao), m_uso(sessao, acesso)
{}

// The body runs before the members are destroyed, so the work file is closed before m_uso quietly
// closes the session's file, unless Conclui already closed it.
TTrabalhoArquivo::~TTrabalhoArquivo()
{
    // A failed rewrite may leave its work file open; let it go with us.
    m_temporario.FechaSemErro();
}

qint64 TTrabalhoArquivo::Cartoes()
{
    return m_sessao.Arquivo().Tamanho();
}

TCartao TTrabalhoArquivo::Le(qint64 registro)
{
    TArquivoRegistros &arquivo = m_sessao.Arquivo();
    // Each read positions first, so a card never depends on where an earlier read or scan left the
    // file.
    arquivo.Posiciona(registro);
    // A fresh record for each call, so the caller owns what it gets back.
    TCartao cartao;
    arquivo.Le(cartao);
    return cartao;
}

std::optional<qint64> TTrabalhoArquivo::Excluidos(const TRelatoProgresso &relato)
{
    TArquivoRegistros &arquivo = m_sessao.Arquivo();
    const qint64 total = arquivo.Tamanho();
    // The scan starts at the first record and relies on each Le moving on to the next.
    arquivo.Posiciona(0);
    qint64 excluidos = 0;
    TCartao cartao;
    // With 10000 cards, relato is asked at n = 0, 4096 and 8192, and once more with (10000, 10000)
    // after the loop; an empty file is asked only that last time, with (0, 0).
    for (qint64 n = 0; n < total; ++n) {
        // Every 4096 cards: asking costs more than reading one.
        if (n % 4096 == 0 && relato && !relato(n, total))
            return std::nullopt;
        arquivo.Le(cartao);
        excluidos += cartao.EstaExcluido() ? 1 : 0;
    }
    // The final report still lets the caller stop, and a refusal here drops the whole count.
    if (relato && !relato(total, total))
        return std::nullopt;
    return excluidos;
}

qint64 TTrabalhoArquivo::Exporta(const QString &destino, const TExportacao::TOpcoes &opcoes,
                                 const TRelatoProgresso &relato)
{
    return TExportacao::Exporta(m_sessao.Arquivo(), destino, opcoes, relato);
}

bool TTrabalhoArquivo::Analisa(TImportacao &importacao, const QString &origem, const TRelatoProgresso &relato)
{
    return importacao.Analisa(origem, m_sessao.Arquivo(), relato);
}

std::optional<TAlteracaoArquivo> TTrabalhoArquivo::Importa(TImportacao &importacao, bool pulaDuplicatas,
                                                           const TRelatoProgresso &relato)
{
    TAlteracaoArquivo alteracao;
    alteracao.Tipo = TAlteracaoArquivo::TTipo::Importacao;
    alteracao.Caminho = m_sessao.Caminho();
    // The count before comes from the analysis, not from the file now: if PrimeiroNovo is 120 and
    // Grava writes 15, the change covers 120 to 135.
    alteracao.CartoesAntes = importacao.PrimeiroNovo();
    const qint64 gravados = importacao.Grava(m_sessao.Arquivo(), m_sessao.Caminho(), pulaDuplicatas, relato);
    // Any negative count from Grava yields no change at all.
    if (gravados < 0)
        return std::nullopt;
    alteracao.CartoesDepois = alteracao.CartoesAntes + gravados;
    return alteracao;
}

TTrabalhoArquivo::TVisto TTrabalhoArquivo::Visto()
{
    TArquivoRegistros &arquivo = m_sessao.Arquivo();
    // Identity and byte size together catch a file replaced under the same path as well as one
    // that grew or shrank.
    return {arquivo.Identidade(), arquivo.TamanhoEmBytes()};
}

std::optional<TAlteracaoArquivo> TTrabalhoArquivo::Importa(TImportacao &importacao, bool pulaDuplicatas,
                                                           const TVisto &visto, const TRelatoProgresso &relato)
{
    // The cards counted and the duplicates found are those of the file seen.
    const TVisto agora = Visto();
    // Both must match, so a file of the same identity with a new size, or a new file of the same
    // size, raises before any card is appended.
    if (agora.Identidade != visto.Identidade || agora.Bytes != visto.Bytes)
        throw EErro(QStringLiteral("O arquivo de cartões foi alterado por outra janela ou outro programa enquanto o "
                                   "resumo era mostrado. Nada foi importado; importe de novo"));
    return Importa(importacao, pulaDuplicatas, relato);
}

void TTrabalhoArquivo::MostraRegistro(qint64 registro)
{
    // The import may have put a new file in the old one's place.
    m_sessao.FechaArquivoSemErro();
    // The reopen is for reading only, whatever access this work was opened with.
    m_sessao.AbreArquivo(TSessaoCartoes::TAcesso::Leitura);
    m_sessao.MostraPaginaDoRegistro(registro);
    // This close reports a failure, unlike the quiet one before the reopen.
    m_sessao.FechaArquivo();
}

std::optional<TAlteracaoArquivo> TTrabalhoArquivo::Organiza(int campo, const TRelatoProgresso &relato)
{
    // campo and relato are captured by reference, and the lambda is only called inside Reescreve
    // while both still live.
    return Reescreve(TAlteracaoArquivo::TTipo::Organizacao,
                     [&](TReescrita &reescrita) { return reescrita.Organiza(campo, relato); });
}

std::optional<TAlteracaoArquivo> TTrabalhoArquivo::EliminaExcluidos(const TRelatoProgresso &relato)
{
    return Reescreve(TAlteracaoArquivo::TTipo::Eliminacao,
                     [&](TReescrita &reescrita) { return reescrita.EliminaExcluidos(relato); });
}

std::optional<TAlteracaoArquivo> TTrabalhoArquivo::Reescreve(TAlteracaoArquivo::TTipo tipo,
                                                             const std::function<bool(TReescrita &)> &reescrita)
{
    TAlteracaoArquivo alteracao;
    alteracao.Tipo = tipo;
    alteracao.Caminho = m_sessao.Caminho();
    // Counted from the file as it is before the rewrite touches anything.
    alteracao.CartoesAntes = m_sessao.Arquivo().Tamanho();
    // The rewrite works in m_temporario, a member that outlives it, so the destructor can close a
    // work file that a failed rewrite left open.
    TReescrita trabalho(m_sessao.Arquivo(), m_temporario, m_sessao.Caminho());
    // When the operation returns false, the change is dropped and the work file is left for the
    // destructor.
    if (!reescrita(trabalho))
        return std::nullopt;
    alteracao.Reescrita = trabalho.EntregaFeito();
    // The count after is taken from the delivered result's Origem list, not from reading the file
    // again.
    alteracao.CartoesDepois = qint64(alteracao.Reescrita.Origem.size());
    return alteracao;
}

void TTrabalhoArquivo::MostraReescrito()
{
    m_sessao.MostraReescrito();
}
