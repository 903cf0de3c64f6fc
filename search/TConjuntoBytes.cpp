// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/TConjuntoBytes.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// The vector search is built only for x86; elsewhere ProcuraAvx2 falls back to the scalar loop.
#define CARTOES_AVX2 1
#endif

namespace {
// One flag shared by every set in the process, set through ForcaEscalar.
bool &SoEscalar()
{
    static bool escalar = false;
    return escalar;
}

#ifdef CARTOES_AVX2
bool TemAvx2()
{
    // Being static, the CPU is asked only once.
    static const bool tem = __builtin_cpu_supports("avx2");
    return tem;
}
#endif
} // namespace

void TConjuntoBytes::ForcaEscalar(bool escalar)
{
    SoEscalar() = escalar;
}

bool TConjuntoBytes::UsaAvx2()
{
#ifdef CARTOES_AVX2
    return !SoEscalar() && TemAvx2();
#else
    return false;
#endif
}

// `m_membro` gives exact membership. Each high nibble in use gets one of 8 bits, in order of first
// use. `m_baixo[low]` gathers the bits of the high nibbles seen with that low nibble. Adding 0x41
// then 0x62 gives nibble 4 bit 0 and nibble 6 bit 1; 0x42 then finds bit 0 against bit 1 and is no
// candidate.
void TConjuntoBytes::Acrescenta(uint8_t byte)
{
    // A repeated byte returns early, so `m_tamanho` counts distinct bytes.
    if (m_membro[byte])
        return;
    m_membro[byte] = true;
    ++m_tamanho;
    const int alto = byte >> 4;
    if (m_alto[size_t(alto)] == 0) {
        // Past eight high nibbles the bits repeat modulo 8, so the tables may flag bytes outside
        // the set, which `m_membro` then turns away.
        m_bitDoAlto[size_t(alto)] = int8_t(m_altosUsados % 8);
        m_alto[size_t(alto)] = uint8_t(1u << (m_altosUsados % 8));
        ++m_altosUsados;
    }
    m_baixo[byte & 15] |= uint8_t(1u << m_bitDoAlto[size_t(alto)]);
}

void TConjuntoBytes::Acrescenta(const TConjuntoBytes &outro)
{
    for (int b = 0; b < 256; ++b)
        if (outro.Contem(uint8_t(b)))
            Acrescenta(uint8_t(b));
}

// Returns the first member in [inicio, fim), or `fim` when there is none.
const char *TConjuntoBytes::Procura(const char *inicio, const char *fim) const
{
    if (UsaAvx2())
        return ProcuraAvx2(inicio, fim);
    return ProcuraEscalar(inicio, fim);
}

const char *TConjuntoBytes::ProcuraEscalar(const char *inicio, const char *fim) const
{
    for (const char *p = inicio; p < fim; ++p)
        if (m_membro[uint8_t(*p)])
            return p;
    return fim;
}

#ifdef CARTOES_AVX2
__attribute__((target("avx2"))) const char *TConjuntoBytes::ProcuraAvx2(const char *inicio, const char *fim) const
{
    const __m128i baixo128 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(m_baixo.data()));
    const __m128i alto128 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(m_alto.data()));
    const __m256i baixo = _mm256_broadcastsi128_si256(baixo128);
    const __m256i alto = _mm256_broadcastsi128_si256(alto128);
    const __m256i meioByte = _mm256_set1_epi8(0x0F);
    const __m256i zero = _mm256_setzero_si256();
    const char *p = inicio;
    for (; fim - p >= 32; p += 32) {
        // Candidates: bytes whose two halves share a bit in the tables.
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
        // The shuffle looks up within each 128-bit lane, which is why the 16-byte tables are
        // copied to both lanes.
        const __m256i b = _mm256_shuffle_epi8(baixo, _mm256_and_si256(v, meioByte));
        // The 16-bit shift carries bits across bytes; the mask keeps only each byte's own high
        // nibble.
        const __m256i a = _mm256_shuffle_epi8(alto, _mm256_and_si256(_mm256_srli_epi16(v, 4), meioByte));
        const uint32_t vazios = uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(a, b), zero)));
        // Candidates are taken lowest bit first, so the first member in address order wins. `m &=
        // m - 1` clears the bit just tested.
        for (uint32_t m = ~vazios; m != 0; m &= m - 1) {
            const char *q = p + __builtin_ctz(m);
            if (m_membro[uint8_t(*q)])
                return q;
        }
    }
    // Fewer than 32 bytes remain, so the scalar loop finishes them.
    return ProcuraEscalar(p, fim);
}
#else
const char *TConjuntoBytes::ProcuraAvx2(const char *inicio, const char *fim) const
{
    return ProcuraEscalar(inicio, fim);
}
#endif
