// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/TConsultaLocalizacao.h"
#include "search/TDobraPrimaria.h"
#include "search/TFiltroAncora.h"
#include "search/TResultadoLocalizacao.h"
#include "search/TVarreduraRegistros.h"
#include "base/TRelatoProgresso.h"

#include <QString>
#include <vector>

class QIODevice;

// Finds the next card holding a text in any of its seven fields, blind to
// case and accents (the primary strength of the user's collation), as part
// of one field's own text: never in the stale bytes behind a field's
// length, never across two fields. A card's punctuation between two letters
// may be left out of the text ("davila" is in "d'Ávila"). A text made only of
// digits, spaces and + ( ) - . / is also taken as a telephone number: its
// digits match the digits of the Telefone field, whose punctuation and
// spaces are left out ("32 98111 2233" is in "(32) 98111-2233"), and a
// leading "+55" may be missing there. A text of several words (not a
// telephone number) finds a card that holds each word in any of its fields,
// in any order ("joao goncalves" is in "João d'Ávila Gonçalves"). Deleted
// cards are found too.
//
// The file is read in large blocks (TVarreduraRegistros) and scanned as raw
// bytes: a byte that can stand for the text's rarest pair of units
// (EscolheAncora) points at a field, and only that field is folded and
// compared (CasamentoCampo). Of several words, the longest is the one
// scanned for, and only the cards that hold it are searched for the rest.
class TLocalizadorCartoes
{
public:
    using Sentido = TVarreduraRegistros::Sentido;

    explicit TLocalizadorCartoes(const QString &texto, const TDobraPrimaria &dobra = TDobraPrimaria::Instancia());

    // Searches from record `inicio` in the direction and order that
    // TVarreduraRegistros gives. `arquivo` is open for reading and seekable;
    // a partial record at its end is no card. Read failures raise
    // EInOutError.
    TResultadoLocalizacao Localiza(QIODevice &arquivo, qint64 inicio, Sentido sentido,
                                   const TRelatoProgresso &relato = {}) const;
    // The same on the file at `caminho`, opened read-only for the search.
    TResultadoLocalizacao Localiza(const QString &caminho, qint64 inicio, Sentido sentido,
                                   const TRelatoProgresso &relato = {}) const;

    // Tests: records read at a time (block boundaries).
    void DefineRegistrosPorBloco(qint64 registros) { m_registrosPorBloco = registros; }

private:
    // First or last record of `quantos` at `dados` that matches, or -1.
    qint64 Primeiro(const char *dados, qint64 quantos, const TFiltroAncora &ancora) const;
    qint64 Ultimo(const char *dados, qint64 quantos, const TFiltroAncora &ancora) const;
    // Record offset (from `dados`) of the next match at or after `p`, or -1.
    qint64 Proximo(const char *dados, const char *p, const char *fim, const TFiltroAncora &ancora) const;
    // Whether the card at `registro` holds every word but the one scanned for.
    bool TemAsOutrasPalavras(const char *registro) const;
    // The text, or the word, that the scan looks for.
    const TConsultaLocalizacao &Procurada() const { return m_palavras.empty() ? m_consulta : m_palavras[m_ancora]; }
    bool PodeAchar() const;

    const TDobraPrimaria &m_dobra;
    TConsultaLocalizacao m_consulta;
    // The words of a text of several that is no telephone number, else none.
    std::vector<TConsultaLocalizacao> m_palavras;
    size_t m_ancora = 0;
    qint64 m_registrosPorBloco;
};
