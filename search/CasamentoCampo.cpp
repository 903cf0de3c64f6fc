// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/CasamentoCampo.h"

#include <algorithm>
#include <array>

namespace {
// Whether byte `i` of a field is punctuation between two letters.
bool Pulavel(const TDobraPrimaria &dobra, std::span<const uint8_t> campo, size_t i)
{
    // `antes` is signed so that it can reach -1 when the punctuation runs to the field's start.
    ptrdiff_t antes = ptrdiff_t(i);
    size_t depois = i;
    while (antes >= 0 && dobra.EhPontuacao(campo[size_t(antes)]))
        --antes;
    while (depois < campo.size() && dobra.EhPontuacao(campo[depois]))
        ++depois;
    // True only when a letter sits right at each end of the whole punctuation run. In "a..b"
    // either dot qualifies; in "ab." the final dot has no letter after it.
    return antes >= 0 && depois < campo.size() && dobra.EhLetra(campo[size_t(antes)]) && dobra.EhLetra(campo[depois]);
}
} // namespace

bool CampoContemTexto(const TDobraPrimaria &dobra, const TConsultaLocalizacao &consulta, std::span<const uint8_t> campo)
{
    const std::vector<uint8_t> &unidades = consulta.Unidades();
    // The size limit also sizes Posicoes, so every position fits its array and a uint8_t.
    if (unidades.empty() || unidades.size() > TConsultaLocalizacao::MaximoUnidades)
        return false;
    // Folded on the fly; the first unit turns most starts away.
    const uint8_t primeira = unidades.front();
    const size_t m = unidades.size();
    const int tamanho = int(campo.size());
    // The text positions a match begun at `inicio` may have reached. A mark
    // between letters may both match the text's own and be left out, and
    // only what follows tells which: "a.…b" holds "a...b" without its ".".
    using Posicoes = std::array<uint8_t, TConsultaLocalizacao::MaximoUnidades + 1>;
    // Tracks the set of query positions matched so far through the bytes from `inicio`. The first
    // byte starts at fold unit `unidade`, later bytes at unit 0. It ends true when any position
    // reaches m, and false when the set empties or the field ends.
    const auto casaDesde = [&](int inicio, int unidade) {
        Posicoes posicoes;
        posicoes[0] = 0;
        int quantas = 1;
        for (int i = inicio; i < tamanho && quantas > 0; ++i, unidade = 0) {
            const TDobraPrimaria::Dobra &d = dobra.DoByte(campo[size_t(i)]);
            // The starting byte is never skipped, so a match cannot begin with left-out
            // punctuation.
            const bool pulavel = i > inicio && dobra.EhPontuacao(campo[size_t(i)]) && Pulavel(dobra, campo, size_t(i));
            Posicoes seguintes;
            int novas = 0;
            // Keeps `seguintes` free of duplicates, so it never holds more than MaximoUnidades + 1
            // positions.
            const auto acrescenta = [&](size_t q) {
                if (std::find(seguintes.begin(), seguintes.begin() + novas, uint8_t(q)) == seguintes.begin() + novas)
                    seguintes[size_t(novas++)] = uint8_t(q);
            };
            for (int k = 0; k < quantas; ++k) {
                size_t r = posicoes[size_t(k)];
                int j = unidade;
                // Reaching m partway through a fold is already a match: a query ending in "s" is
                // found at the first "s" of a fold "ss".
                for (; j < d.tamanho && d.unidades[size_t(j)] == unidades[r]; ++j)
                    if (++r == m)
                        return true;
                // A position carries on to the next byte only if the byte's whole fold matched.
                if (j == d.tamanho)
                    acrescenta(r);
                // Skipping keeps the old position. For query "ab" in "a.b", the dot fails to match
                // "b" but carries position 1 on, and "b" then reaches 2.
                if (pulavel)
                    acrescenta(posicoes[size_t(k)]);
            }
            posicoes = seguintes;
            quantas = novas;
        }
        return false;
    };
    // Every unit of every byte's fold that equals the first query unit starts a trial.
    for (int i = 0; i < tamanho; ++i) {
        const TDobraPrimaria::Dobra &d = dobra.DoByte(campo[size_t(i)]);
        for (int j = 0; j < d.tamanho; ++j)
            if (d.unidades[size_t(j)] == primeira && casaDesde(i, j))
                return true;
    }
    return false;
}

bool CampoContemTelefone(const TDobraPrimaria &dobra, const TConsultaLocalizacao &consulta,
                         std::span<const uint8_t> campo)
{
    const std::vector<uint8_t> &tecladas = consulta.Digitos();
    // A text with no typed digits, or a field longer than its capacity, never matches.
    if (tecladas.empty() || campo.size() > size_t(TShortString30::Capacidade))
        return false;
    // "(32) 98111-2233" holds "32981112233": the telephone's digits alone.
    std::array<uint8_t, TConsultaLocalizacao::MaximoUnidades> digitos;
    size_t n = 0;
    // Keeps only the digit units of each byte's fold, in field order, so "(32) 98111-2233" yields
    // 32981112233.
    for (const uint8_t byte : campo) {
        const TDobraPrimaria::Dobra &d = dobra.DoByte(byte);
        for (int j = 0; j < d.tamanho; ++j)
            if (dobra.EhDigito(d.unidades[size_t(j)]))
                digitos[n++] = d.unidades[size_t(j)];
    }
    const auto fim = digitos.begin() + n;
    const auto contem = [&](std::span<const uint8_t> parte) {
        return std::search(digitos.begin(), fim, parte.begin(), parte.end()) != fim;
    };
    // The second test runs only when the typed text had a country code, and it searches for the
    // digits every match must hold.
    return contem(tecladas) || (consulta.CodigoPais() > 0 && contem(consulta.DigitosObrigatorios()));
}
