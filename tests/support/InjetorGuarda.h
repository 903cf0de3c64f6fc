// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/TArquivoRegistros.h"

#include <utility>

// Puts a fault injector into every card file for one scope, and takes it
// out again however the scope ends (a failed check returns early).
class InjetorGuarda
{
public:
    explicit InjetorGuarda(TArquivoRegistros::Injetor injetor) { TArquivoRegistros::DefineInjetor(std::move(injetor)); }
    ~InjetorGuarda() { TArquivoRegistros::DefineInjetor({}); }
    InjetorGuarda(const InjetorGuarda &) = delete;
    InjetorGuarda &operator=(const InjetorGuarda &) = delete;
};
