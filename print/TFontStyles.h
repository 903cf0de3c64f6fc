// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// One font style flag; the values are the bits of the style byte.
enum class TFontStyle : std::uint8_t {
    Bold = 0x01,
    Italic = 0x02,
    Underline = 0x04,
    StrikeOut = 0x08,
};

// A set of font styles (bold, italic, underline, strike-out); empty = regular.
class TFontStyles
{
public:
    constexpr TFontStyles() = default;
    constexpr TFontStyles(TFontStyle estilo) : m_bits(static_cast<std::uint8_t>(estilo)) {}
    static constexpr TFontStyles DeBits(std::uint8_t bits) { return TFontStyles(bits & 0x0F); }

    constexpr std::uint8_t Bits() const { return m_bits; }
    constexpr bool Tem(TFontStyle estilo) const { return (m_bits & static_cast<std::uint8_t>(estilo)) != 0; }
    constexpr bool Vazio() const { return m_bits == 0; }

    constexpr TFontStyles operator|(TFontStyles outro) const { return TFontStyles(m_bits | outro.m_bits); }
    friend constexpr bool operator==(TFontStyles, TFontStyles) = default;

private:
    constexpr explicit TFontStyles(int bits) : m_bits(static_cast<std::uint8_t>(bits)) {}
    std::uint8_t m_bits = 0;
};

constexpr TFontStyles operator|(TFontStyle a, TFontStyle b)
{
    return TFontStyles(a) | TFontStyles(b);
}
