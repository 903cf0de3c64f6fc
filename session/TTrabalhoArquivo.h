// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/TRelatoProgresso.h"
#include "exchange/TExportacao.h"
#include "session/TAlteracaoArquivo.h"
#include "session/TUsoArquivo.h"
#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"

#include <QString>
#include <optional>

class TImportacao;
class TSessaoCartoes;

// The work of one command on the session's whole card file: reading its
// cards (to list, export or print them), import, organize and purge. It
// holds the card file open for its life, which never spans a dialog waiting
// for the user; what a change did comes back as a value. Each read goes into a record of the caller's, never into one
// that a write later uses.
class TTrabalhoArquivo
{
public:
    // Opens the session's file ("File not found" and the like raise here),
    // for reading beside other readers or for writing alone.
    TTrabalhoArquivo(TSessaoCartoes &sessao, TSessaoCartoes::TAcesso acesso);
    ~TTrabalhoArquivo();
    TTrabalhoArquivo(const TTrabalhoArquivo &) = delete;
    TTrabalhoArquivo &operator=(const TTrabalhoArquivo &) = delete;

    // Whole cards in the file.
    qint64 Cartoes();
    // Card `registro`; the file's end raises "Read beyond end of file".
    TCartao Le(qint64 registro);
    // The cards marked as deleted, counted over the whole file; nothing
    // when the user stopped.
    std::optional<qint64> Excluidos(const TRelatoProgresso &relato = {});

    // The chosen cards to a vCard or CSV file (TExportacao::Exporta).
    qint64 Exporta(const QString &destino, const TExportacao::TOpcoes &opcoes, const TRelatoProgresso &relato = {});

    // The import's first step, over this file (TImportacao::Analisa).
    bool Analisa(TImportacao &importacao, const QString &origem, const TRelatoProgresso &relato = {});
    // The file as the first step saw it, which the second may be given.
    struct TVisto
    {
        TArquivoRegistros::TIdentidade Identidade;
        qint64 Bytes = -1;
    };
    TVisto Visto();
    // Its second: the new cards appended, all or nothing. Nothing when the
    // user stopped. Given what the first step saw, a file changed since by
    // another window or program is left as it is and the import fails.
    std::optional<TAlteracaoArquivo> Importa(TImportacao &importacao, bool pulaDuplicatas,
                                             const TRelatoProgresso &relato = {});
    std::optional<TAlteracaoArquivo> Importa(TImportacao &importacao, bool pulaDuplicatas, const TVisto &visto,
                                             const TRelatoProgresso &relato = {});
    // The page that holds `registro`, as the file now stands.
    void MostraRegistro(qint64 registro);

    // Reorders the file by a field (TCartao::Campo), or leaves its deleted
    // cards out (TReescrita). Nothing when the user stopped.
    std::optional<TAlteracaoArquivo> Organiza(int campo, const TRelatoProgresso &relato = {});
    std::optional<TAlteracaoArquivo> EliminaExcluidos(const TRelatoProgresso &relato = {});
    // Page 1 of what the file holds after a rewrite, as an opening shows it.
    void MostraReescrito();

    // Closes the file, reporting a failure; it is closed quietly when the
    // work ends otherwise.
    void Conclui() { m_uso.Conclui(); }

private:
    std::optional<TAlteracaoArquivo> Reescreve(TAlteracaoArquivo::TTipo tipo,
                                               const std::function<bool(TReescrita &)> &reescrita);

    TSessaoCartoes &m_sessao;
    TUsoArquivo m_uso;
    TArquivoRegistros m_temporario; // the rewrite's work file
};
