// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/TCartao.h"

#include <cstring>

TShortString30 &TCartao::CampoTexto(int campo)
{
    // Pointers to the seven texts in Campo order; campo must lie in 0 to NumeroCampos - 1.
    static constexpr TShortString30 TCartao::*campos[] = {&TCartao::Nome,   &TCartao::Ender1, &TCartao::Ender2,
                                                          &TCartao::Ender3, &TCartao::Empres, &TCartao::Telef,
                                                          &TCartao::Observ};
    return this->*campos[campo];
}

const TShortString30 &TCartao::CampoTexto(int campo) const
{
    // The const form goes through the same table, so both forms agree on which text each index
    // names.
    return const_cast<TCartao *>(this)->CampoTexto(campo);
}

QStringList TCartao::Linhas() const
{
    QStringList linhas;
    for (int i = 0; i < NumeroCampos; ++i)
        linhas << CampoTexto(i).Texto();
    return linhas;
}

TCartao TCartao::SemResiduo() const
{
    TCartao limpo;
    // Numero, the texts and Excluido are copied; Alinhamento stays at its zero default.
    limpo.Numero = Numero;
    for (int i = 0; i < NumeroCampos; ++i)
        limpo.CampoTexto(i) = CampoTexto(i).SemResiduo();
    limpo.Excluido = Excluido;
    return limpo;
}

TCartao TCartao::DeBytes(const char *b)
{
    TCartao c;
    const auto u = [b](int i) { return uint32_t(static_cast<unsigned char>(b[i])); };
    const int n = OffsetNumero;
    // Little-endian: bytes 01 02 00 00 give 0x0201 = 513, and a top byte of 0x80 or more yields a
    // negative number.
    c.Numero = int32_t(u(n) | u(n + 1) << 8 | u(n + 2) << 16 | u(n + 3) << 24);
    for (int i = 0; i < NumeroCampos; ++i) {
        TShortString30 &s = c.CampoTexto(i);
        // The length byte is kept as read, even above 30. All 30 character bytes are copied,
        // including any that lie past the length.
        s.Tamanho = uint8_t(b[OffsetCampo(i)]);
        std::memcpy(s.Bytes.data(), b + OffsetCampo(i) + 1, TShortString30::Capacidade);
    }
    c.Excluido = uint8_t(b[OffsetExcluido]);
    c.Alinhamento = {uint8_t(b[OffsetAlinhamento]), uint8_t(b[OffsetAlinhamento + 1])};
    return c;
}

void TCartao::ParaBytes(char *b) const
{
    const auto n = uint32_t(Numero);
    for (int i = 0; i < TamanhoNumero; ++i)
        b[OffsetNumero + i] = char((n >> (8 * i)) & 0xFF);
    for (int i = 0; i < NumeroCampos; ++i) {
        const TShortString30 &s = CampoTexto(i);
        b[OffsetCampo(i)] = char(s.Tamanho);
        std::memcpy(b + OffsetCampo(i) + 1, s.Bytes.data(), TShortString30::Capacidade);
    }
    b[OffsetExcluido] = char(Excluido);
    b[OffsetAlinhamento] = char(Alinhamento[0]);
    b[OffsetAlinhamento + 1] = char(Alinhamento[1]);
}

TCartao::Bytes TCartao::ParaBytes() const
{
    Bytes b;
    ParaBytes(b.data());
    return b;
}
