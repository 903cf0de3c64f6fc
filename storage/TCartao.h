// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/TShortString30.h"

#include <QStringList>
#include <array>
#include <cstdint>

// One card: 224 bytes on disk, little-endian. The layout below is the only
// place that knows where each part of a record lies.
struct TCartao
{
    static constexpr int TamanhoNumero = 4;
    static constexpr int NumeroCampos = 7;
    // Each text: its length byte, then its characters.
    static constexpr int TamanhoCampo = 1 + TShortString30::Capacidade;
    static constexpr int TamanhoExcluido = 1;
    static constexpr int TamanhoAlinhamento = 2;

    static constexpr int OffsetNumero = 0;
    static constexpr int OffsetCampos = OffsetNumero + TamanhoNumero;
    static constexpr int OffsetExcluido = OffsetCampos + NumeroCampos * TamanhoCampo;
    static constexpr int OffsetAlinhamento = OffsetExcluido + TamanhoExcluido;
    static constexpr int TamanhoRegistro = OffsetAlinhamento + TamanhoAlinhamento;
    // Where text `campo` (Campo) starts: its length byte.
    static constexpr int OffsetCampo(int campo) { return OffsetCampos + campo * TamanhoCampo; }

    // The seven text fields in display order.
    enum Campo { cNome, cEnder1, cEnder2, cEnder3, cEmpres, cTelef, cObserv };

    int32_t Numero = 0;
    TShortString30 Nome, Ender1, Ender2, Ender3, Empres, Telef, Observ;
    uint8_t Excluido = 0;
    std::array<uint8_t, 2> Alinhamento{};

    TShortString30 &CampoTexto(int campo);
    const TShortString30 &CampoTexto(int campo) const;

    // Any non-zero mark counts as deleted.
    bool EstaExcluido() const { return Excluido != 0; }
    // The seven texts, Nome first.
    QStringList Linhas() const;
    // The same card with zeros behind each text and in the alignment bytes:
    // what a card written by this program holds, so that nothing erased
    // from it, or left by another card, goes to the file.
    TCartao SemResiduo() const;

    using Bytes = std::array<char, TamanhoRegistro>;
    static TCartao DeBytes(const char *bytes);
    void ParaBytes(char *bytes) const;
    Bytes ParaBytes() const;
};

static_assert(TCartao::TamanhoNumero + TCartao::NumeroCampos * TCartao::TamanhoCampo + TCartao::TamanhoExcluido
                      + TCartao::TamanhoAlinhamento
                  == 224,
              "a card record is 224 bytes");
static_assert(TCartao::TamanhoRegistro == 224 && TCartao::OffsetExcluido == 221);
