// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/TFiltroAncora.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CARTOES_AVX2 1
#endif

TFiltroAncora::TFiltroAncora(const TConjuntoBytes &primeiro) : m_primeiro(primeiro) {}

TFiltroAncora::TFiltroAncora(const TConjuntoBytes &primeiro, const TConjuntoBytes &seguinte,
                             const TConjuntoBytes &ambos)
    : m_primeiro(primeiro), m_seguinte(seguinte), m_ambos(ambos), m_par(true)
{}

// For a pair, a place passes when its byte is in the first set and either the next byte is in
// `seguinte` or the byte alone is in `ambos`. The next byte is read only when it lies before
// `fim`.
bool TFiltroAncora::Passa(const char *p, const char *fim) const
{
    if (!m_primeiro.Contem(uint8_t(*p)))
        return false;
    return !m_par || p + 1 >= fim || m_seguinte.Contem(uint8_t(p[1])) || m_ambos.Contem(uint8_t(*p));
}

const char *TFiltroAncora::Procura(const char *inicio, const char *fim) const
{
    // A one-unit filter needs only the set's own search.
    if (!m_par)
        return m_primeiro.Procura(inicio, fim);
#ifdef CARTOES_AVX2
    if (TConjuntoBytes::UsaAvx2())
        return ProcuraAvx2(inicio, fim);
#endif
    for (const char *p = inicio; p < fim; ++p)
        if (Passa(p, fim))
            return p;
    return fim;
}

#ifdef CARTOES_AVX2
namespace {
struct Tabelas
{
    __m256i baixa, alta;
};

// Each 16-byte table is copied into both 128-bit halves, because the AVX2 byte shuffle looks up
// within each half separately.
__attribute__((target("avx2"))) Tabelas Carrega(const TConjuntoBytes &conjunto)
{
    return {
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(conjunto.TabelaBaixa().data()))),
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(conjunto.TabelaAlta().data())))};
}

// Lanes of `v` that may be in the set: not 0.
__attribute__((target("avx2"))) inline __m256i Talvez(__m256i v, const Tabelas &t)
{
    // Shifting 16-bit lanes by 4 pulls bits from the neighbouring byte into each high nibble. The
    // mask keeps only the byte's own half: 0x5A gives low index 0xA and high index 0x5.
    const __m256i meioByte = _mm256_set1_epi8(0x0F);
    const __m256i b = _mm256_shuffle_epi8(t.baixa, _mm256_and_si256(v, meioByte));
    const __m256i a = _mm256_shuffle_epi8(t.alta, _mm256_and_si256(_mm256_srli_epi16(v, 4), meioByte));
    return _mm256_and_si256(a, b);
}
} // namespace

__attribute__((target("avx2"))) const char *TFiltroAncora::ProcuraAvx2(const char *inicio, const char *fim) const
{
    const Tabelas primeiro = Carrega(m_primeiro);
    const Tabelas seguinte = Carrega(m_seguinte);
    const Tabelas ambos = Carrega(m_ambos);
    const __m256i zero = _mm256_setzero_si256();
    const char *p = inicio;
    // The loop runs only while more than 32 bytes remain. The load at p + 1 therefore ends at p +
    // 32, which lies before `fim`.
    for (; fim - p > 32; p += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
        const __m256i depois = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 1));
        // Each table's lanes turned to yes or no first: their bits do not mix.
        const __m256i foraPrimeiro = _mm256_cmpeq_epi8(Talvez(v, primeiro), zero);
        const __m256i foraSeguinte = _mm256_cmpeq_epi8(Talvez(depois, seguinte), zero);
        const __m256i foraAmbos = _mm256_cmpeq_epi8(Talvez(v, ambos), zero);
        // A lane is rejected by the same rule Passa uses: its byte is outside the first set, or
        // both the next byte is outside `seguinte` and the byte is outside `ambos`.
        const __m256i nao = _mm256_or_si256(foraPrimeiro, _mm256_and_si256(foraSeguinte, foraAmbos));
        // The tables may let a byte through that is not in its set: check.
        const uint32_t vazios = uint32_t(_mm256_movemask_epi8(nao));
        // Candidate lanes are taken lowest first, so the earliest place is returned. m &= m - 1
        // clears the lowest bit each round.
        for (uint32_t m = ~vazios; m != 0; m &= m - 1) {
            const char *q = p + __builtin_ctz(m);
            if (Passa(q, fim))
                return q;
        }
    }
    // The last 32 bytes or fewer are tested one at a time.
    for (; p < fim; ++p)
        if (Passa(p, fim))
            return p;
    return fim;
}
#else
// Without x86 intrinsics, this is the same one-byte-at-a-time scan.
const char *TFiltroAncora::ProcuraAvx2(const char *inicio, const char *fim) const
{
    for (const char *p = inicio; p < fim; ++p)
        if (Passa(p, fim))
            return p;
    return fim;
}
#endif
