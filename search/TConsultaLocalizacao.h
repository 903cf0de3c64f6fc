// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/TDobraPrimaria.h"
#include "storage/TShortString30.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A text typed into Find as the searcher compares it: folded to units, and,
// when it is made only of digits, spaces and + ( ) - . / with at least one
// digit, also read as a telephone number, its digits as typed.
class TConsultaLocalizacao
{
public:
    // No field folds to more units than this.
    static constexpr size_t MaximoUnidades = size_t(TShortString30::Capacidade) * TDobraPrimaria::MaximoUnidades;

    TConsultaLocalizacao(const QString &texto, const TDobraPrimaria &dobra);

    // The folded text; empty when no field can hold it: the text is empty,
    // longer than any field folds to, or has a letter that folds to nothing
    // in the card file's code page.
    const std::vector<uint8_t> &Unidades() const { return m_unidades; }
    // A telephone number's digit units; empty when the text is none.
    const std::vector<uint8_t> &Digitos() const { return m_digitos; }
    // The digits every match of the telephone holds: all but a leading
    // "+55", which a card's telephone may lack.
    std::span<const uint8_t> DigitosObrigatorios() const;
    // How many of Digitos() a card's telephone may lack: 2 after "+55".
    size_t CodigoPais() const { return m_codigoPais; }
    // False when no card can hold the text.
    bool PodeAchar() const { return !m_unidades.empty() || !m_digitos.empty(); }

private:
    std::vector<uint8_t> m_unidades;
    std::vector<uint8_t> m_digitos;
    size_t m_codigoPais = 0;
};
