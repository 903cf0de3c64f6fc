#pragma once

#include "storage/TShortString30.h"

#include <QStringList>
#include <array>
#include <cstdint>

// One card: 224 bytes on disk, little-endian.
struct TCartao
{
    static constexpr int TamanhoRegistro = 224;
    static constexpr int OffsetExcluido = 221;
    static constexpr int NumeroCampos = 7;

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

    using Bytes = std::array<char, TamanhoRegistro>;
    static TCartao DeBytes(const char *bytes);
    void ParaBytes(char *bytes) const;
    Bytes ParaBytes() const;
};
