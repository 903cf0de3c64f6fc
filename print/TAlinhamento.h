// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Where a decoration line stands across the page: at its X (negative X: at
// the left margin), centred on the printable area, or ending a border short
// of its right edge. A value outside these writes nothing.
enum class TAlinhamento : std::uint8_t { Esquerda, Centro, Direita };
