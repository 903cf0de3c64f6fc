// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/PaginasGrandes.h"

#include <cstdint>
#include <sys/mman.h>

void AconselhaPaginasGrandes(const void *inicio, std::size_t bytes)
{
    constexpr std::uintptr_t Grande = 2u << 20;
    // Only the whole huge pages inside the block.
    const auto de = (reinterpret_cast<std::uintptr_t>(inicio) + Grande - 1) & ~(Grande - 1);
    const auto ate = (reinterpret_cast<std::uintptr_t>(inicio) + bytes) & ~(Grande - 1);
    if (ate > de)
        ::madvise(reinterpret_cast<void *>(de), ate - de, MADV_HUGEPAGE);
}
