// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct UCollator;

// Folds texts to the first (primary) strength of the user's collation, so
// that case and accents fall away: "João" and "JOAO" fold alike, "ß" folds
// as "ss", "æ" as "ae". The fold of each of the 256 bytes of the card
// file's code page is taken once from ICU's collation elements, and every
// primary weight met there gets a one-byte unit; folding a field is then a
// table lookup per byte, with no call into ICU.
//
// A typed text is folded one character at a time in the same way, never as
// a whole: a collation's contractions ("ch" in Czech, "cs" in Hungarian,
// "aa" in Danish, "l·" everywhere) would otherwise fold it differently from
// the same text in a card, and the card would not be found.
class TDobraPrimaria
{
public:
    // The most units one byte folds to ("…" gives three full stops).
    static constexpr int MaximoUnidades = 3;

    struct Dobra
    {
        uint8_t tamanho = 0; // 0 for bytes the collation ignores (controls, soft hyphen)
        std::array<uint8_t, MaximoUnidades> unidades{};
    };

    // The fold of the user's locale (QLocale::system()), made on first use.
    static const TDobraPrimaria &Instancia();
    // `localeIcu` as ICU names a locale ("pt_BR"); empty for the root collation.
    explicit TDobraPrimaria(const QByteArray &localeIcu);
    ~TDobraPrimaria();
    TDobraPrimaria(const TDobraPrimaria &) = delete;
    TDobraPrimaria &operator=(const TDobraPrimaria &) = delete;

    const Dobra &DoByte(uint8_t byte) const { return m_doByte[byte]; }
    bool EhDigito(uint8_t unidade) const { return m_digito[unidade]; }
    // The character of `byte` is a letter, or a punctuation mark.
    bool EhLetra(uint8_t byte) const { return m_letra[byte]; }
    bool EhPontuacao(uint8_t byte) const { return m_pontuacao[byte]; }

    // The units of `texto` (any text, as typed), each character folded as
    // its byte in a card is; a character the code page lacks folds alone.
    // Nothing when a character has a weight that no byte of the code page
    // folds to: no card can contain it.
    std::optional<std::vector<uint8_t>> DobraConsulta(const QString &texto) const;

private:
    struct FechaColacao
    {
        void operator()(UCollator *colacao) const;
    };

    // The primary weights of `texto`, the ignorable ones left out.
    std::vector<uint32_t> Pesos(const QString &texto) const;
    // Unit of a weight: its index + 1 in the sorted table, 0 for none.
    uint8_t Unidade(uint32_t peso) const;

    std::unique_ptr<UCollator, FechaColacao> m_colacao;
    std::array<Dobra, 256> m_doByte{};
    std::array<bool, 256> m_digito{};
    std::array<bool, 256> m_letra{};
    std::array<bool, 256> m_pontuacao{};
    std::vector<uint32_t> m_pesos; // sorted; weight i has unit i + 1
};
