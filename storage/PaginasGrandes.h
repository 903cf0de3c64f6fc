// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Asks the kernel to back a large block of memory with huge pages, so that
// filling it costs a fault per 2 MB rather than per 4 KB. Only a hint: it
// changes nothing the program sees, and a refusal is ignored.
void AconselhaPaginasGrandes(const void *inicio, std::size_t bytes);
