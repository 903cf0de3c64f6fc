// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <cstdint>

// A length byte and 30 character bytes of the card file's code page. Bytes
// behind the length are kept as they stand: a shorter text leaves the tail
// of the longer one in place, until SemResiduo clears it.
struct TShortString30
{
    static constexpr int Capacidade = 30;

    uint8_t Tamanho = 0;
    std::array<char, Capacidade> Bytes{};

    // At most 30 characters, whatever the length byte says.
    int TamanhoEfetivo() const { return Tamanho > Capacidade ? Capacidade : Tamanho; }
    QString Texto() const;
    // Cuts to the first 30 characters; the bytes behind them keep what they held.
    void DefineTexto(const QString &texto);
    // The same text (length byte and characters as they are) with zeros
    // behind it.
    TShortString30 SemResiduo() const;
};
