#pragma once

#include "search/TFiltroAncora.h"
#include "search/TDobraPrimaria.h"
#include "search/TResultadoLocalizacao.h"
#include "base/TRelatoProgresso.h"

#include <QString>
#include <cstdint>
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
// leading "+55" may be missing there. Deleted cards are found too.
//
// The file is read in large blocks and scanned as raw bytes: a byte that
// can stand for the text's rarest pair of units points at a field, and only that
// field is folded and compared.
class TLocalizadorCartoes
{
public:
    enum class Sentido { Adiante, Atras };

    explicit TLocalizadorCartoes(const QString &texto, const TDobraPrimaria &dobra = TDobraPrimaria::Instancia());

    // Searches from record `inicio` (inclusive) towards the end, going on
    // from the first record after the last (Adiante); or towards the first
    // record and then on from the last (Atras), where a start past the
    // last record starts at the last. `arquivo` is open for reading and
    // seekable; a partial record at its end is no card. Read failures raise
    // EInOutError.
    TResultadoLocalizacao Localiza(QIODevice &arquivo, qint64 inicio, Sentido sentido,
                                   const TRelatoProgresso &relato = {}) const;
    // The same on the file at `caminho`, opened read-only for the search.
    TResultadoLocalizacao Localiza(const QString &caminho, qint64 inicio, Sentido sentido,
                                   const TRelatoProgresso &relato = {}) const;

    // Tests: records read at a time (block boundaries).
    void DefineRegistrosPorBloco(qint64 registros) { m_registrosPorBloco = registros; }

private:
    struct Trecho;

    // The filter on the text's unit, or pair of neighbouring units, that
    // is rarest in `amostra`.
    TFiltroAncora EscolheAncora(const char *amostra, qint64 bytes) const;
    // First or last record of `quantos` at `dados` that matches, or -1.
    qint64 Primeiro(const char *dados, qint64 quantos, const TFiltroAncora &ancora) const;
    qint64 Ultimo(const char *dados, qint64 quantos, const TFiltroAncora &ancora) const;
    // Record offset (from `dados`) of the next match at or after `p`, or -1.
    qint64 Proximo(const char *dados, const char *p, const char *fim, const TFiltroAncora &ancora) const;
    bool CasaCampo(const uint8_t *texto, int tamanho, bool telefone) const;
    bool CasaTexto(const uint8_t *texto, int tamanho) const;
    bool CasaDigitos(const uint8_t *texto, int tamanho) const;
    // Whether byte `i` of a field is punctuation between two letters.
    bool Pulavel(const uint8_t *texto, int tamanho, int i) const;
    // Reads up to `quantos` records from record `primeiro`; returns how many whole ones came.
    static qint64 LeBloco(QIODevice &arquivo, qint64 primeiro, qint64 quantos, char *destino);

    const TDobraPrimaria &m_dobra;
    std::vector<uint8_t> m_consulta;
    // False when no card can hold the text: it is empty, or it has a
    // letter that folds to nothing in the card file's code page.
    bool m_podeAchar = false;
    // A text typed as a telephone number: its digits' units, the first
    // `m_codigoPais` of which ("+55") a telephone may lack. Empty otherwise.
    std::vector<uint8_t> m_digitos;
    size_t m_codigoPais = 0;
    qint64 m_registrosPorBloco;
};
