// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// A set of byte values, and a fast way to the next byte of a buffer that
// belongs to it. Where the processor has AVX2, 32 bytes are tested at a time
// by two 16-entry lookups on their low and high halves; elsewhere a byte at
// a time.
class TConjuntoBytes
{
public:
    void Acrescenta(uint8_t byte);
    void Acrescenta(const TConjuntoBytes &outro);
    bool Contem(uint8_t byte) const { return m_membro[byte]; }
    bool Vazio() const { return m_tamanho == 0; }

    // The first byte in [inicio, fim) that is in the set, or `fim`.
    const char *Procura(const char *inicio, const char *fim) const;

    // Tests: with true, the byte-at-a-time path serves every search.
    static void ForcaEscalar(bool escalar);
    // Whether the vector path serves searches on this processor.
    static bool UsaAvx2();

    // The tables of the vector test, for searches that combine sets.
    const std::array<uint8_t, 16> &TabelaBaixa() const { return m_baixo; }
    const std::array<uint8_t, 16> &TabelaAlta() const { return m_alto; }

private:
    const char *ProcuraEscalar(const char *inicio, const char *fim) const;
    const char *ProcuraAvx2(const char *inicio, const char *fim) const;

    std::array<bool, 256> m_membro{};
    int m_tamanho = 0;
    // Byte b may be in the set when m_baixo[b & 15] & m_alto[b >> 4] is not
    // 0. Each high half present has a bit of its own while there are at most
    // eight of them; beyond that some share one, and m_membro settles it.
    std::array<uint8_t, 16> m_baixo{};
    std::array<uint8_t, 16> m_alto{};
    std::array<int8_t, 16> m_bitDoAlto{};
    int m_altosUsados = 0;
};
