// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/EscolhaAncora.h"

#include "search/TConjuntoBytes.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {
// The bytes whose fold, as a range of units, meets `condicao`.
template<class Condicao>
TConjuntoBytes BytesQue(const TDobraPrimaria &dobra, Condicao condicao)
{
    // Each byte's fold is passed to `condicao` as a [begin, end) range of units.
    TConjuntoBytes conjunto;
    for (int b = 0; b < 256; ++b) {
        const TDobraPrimaria::Dobra &d = dobra.DoByte(uint8_t(b));
        if (condicao(d.unidades.data(), d.unidades.data() + d.tamanho))
            conjunto.Acrescenta(uint8_t(b));
    }
    return conjunto;
}
} // namespace

TFiltroAncora EscolheAncora(const TDobraPrimaria &dobra, const TConsultaLocalizacao &consulta, const char *amostra,
                            qint64 bytes)
{
    // `frequencia` counts each byte of the sample; `pares` counts each adjacent pair at index
    // first * 256 + second.
    std::array<qint64, 256> frequencia{};
    std::vector<uint32_t> pares(256 * 256);
    for (qint64 i = 0; i < bytes; ++i) {
        ++frequencia[uint8_t(amostra[i])];
        if (i + 1 < bytes)
            ++pares[size_t(uint8_t(amostra[i])) * 256 + uint8_t(amostra[i + 1])];
    }
    // Bytes whose fold holds unit `u` anywhere.
    const auto comUnidade = [&dobra](uint8_t u) {
        return BytesQue(dobra, [u](const uint8_t *i, const uint8_t *f) { return std::find(i, f, u) != f; });
    };
    const auto custoDe = [](const TConjuntoBytes &conjunto, auto custoDoByte) {
        qint64 custo = 0;
        for (int b = 0; b < 256; ++b)
            if (conjunto.Contem(uint8_t(b)))
                custo += custoDoByte(b);
        return custo;
    };

    // Estimates how often a pair filter would stop in the sample. A first byte in `ambos` costs
    // all of its occurrences; any other first byte costs its pairs whose next byte is in
    // `seguinte`. For example, a first byte seen 40 times and in `ambos` adds 40.
    const auto custoDoPar = [&](const TConjuntoBytes &primeiro, const TConjuntoBytes &seguinte,
                                const TConjuntoBytes &ambos) {
        return custoDe(primeiro, [&](int a) {
            if (ambos.Contem(uint8_t(a)))
                return frequencia[size_t(a)];
            return custoDe(seguinte, [&](int b) { return qint64(pares[size_t(a) * 256 + size_t(b)]); });
        });
    };
    // A nonempty `nucleo` marks a telephone search; otherwise the text's folded units are used.
    const std::span<const uint8_t> nucleo = consulta.DigitosObrigatorios();
    const std::span<const uint8_t> unidades = nucleo.empty() ? std::span<const uint8_t>(consulta.Unidades()) : nucleo;

    std::vector<std::pair<qint64, TFiltroAncora>> opcoes;
    // A single unit gives one option, so its cost never needs comparing.
    if (unidades.size() == 1) {
        const TConjuntoBytes conjunto = comUnidade(unidades.front());
        opcoes.emplace_back(0, TFiltroAncora(conjunto));
    } else if (!nucleo.empty()) {
        // A telephone's neighbouring digits may have anything but another
        // digit between them: a byte with the first digit, followed by one
        // with the second or with no digit, or a byte whose fold goes on
        // after the first digit.
        const TConjuntoBytes semDigito = BytesQue(dobra, [&dobra](const uint8_t *i, const uint8_t *f) {
            return std::none_of(i, f, [&dobra](uint8_t u) { return dobra.EhDigito(u); });
        });
        // One option per pair of neighbouring digits; the cheapest is chosen below.
        for (size_t k = 0; k + 1 < nucleo.size(); ++k) {
            const uint8_t primeiroDigito = nucleo[k];
            const TConjuntoBytes primeiro = comUnidade(primeiroDigito);
            TConjuntoBytes seguinte = comUnidade(nucleo[k + 1]);
            seguinte.Acrescenta(semDigito);
            const TConjuntoBytes ambos = BytesQue(dobra, [primeiroDigito](const uint8_t *i, const uint8_t *f) {
                // The first digit is sought among all but the last unit, so the fold goes on after
                // it. `f != i` keeps an empty fold out.
                return f != i && std::find(i, f - 1, primeiroDigito) != f - 1;
            });
            opcoes.emplace_back(custoDoPar(primeiro, seguinte, ambos), TFiltroAncora(primeiro, seguinte, ambos));
        }
    } else {
        // A unit may be followed by a byte that folds to nothing, or by
        // punctuation that the text leaves out.
        TConjuntoBytes ignoraveis = BytesQue(dobra, [](const uint8_t *i, const uint8_t *f) { return i == f; });
        for (int b = 0; b < 256; ++b)
            if (dobra.EhPontuacao(uint8_t(b)))
                ignoraveis.Acrescenta(uint8_t(b));
        // One option per pair of neighbouring units.
        for (size_t k = 0; k + 1 < unidades.size(); ++k) {
            const uint8_t par[2] = {unidades[k], unidades[k + 1]};
            const TConjuntoBytes primeiro = comUnidade(par[0]);
            TConjuntoBytes seguinte = comUnidade(par[1]);
            seguinte.Acrescenta(ignoraveis);
            const TConjuntoBytes ambos = BytesQue(dobra, [&par](const uint8_t *i, const uint8_t *f) {
                // A byte whose fold holds both units side by side, such as one that folds to "ss"
                // for the pair "ss", matches the pair alone.
                return std::search(i, f, par, par + 2) != f;
            });
            opcoes.emplace_back(custoDoPar(primeiro, seguinte, ambos), TFiltroAncora(primeiro, seguinte, ambos));
        }
    }
    // The one the sample shows least often.
    return std::min_element(opcoes.begin(), opcoes.end(),
                            [](const auto &x, const auto &y) { return x.first < y.first; })
        ->second;
}
