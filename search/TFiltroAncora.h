// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/TConjuntoBytes.h"

// Where in raw card bytes a text may stand, judged by its rarest one or
// two folded units: a byte that folds to the first, followed by a byte that
// folds to the second or to nothing (a control, a soft hyphen), or a byte
// that folds to both on its own ("ß" for "ss"). Every match passes the
// filter; most other places do not.
class TFiltroAncora
{
public:
    TFiltroAncora() = default;
    explicit TFiltroAncora(const TConjuntoBytes &primeiro);
    TFiltroAncora(const TConjuntoBytes &primeiro, const TConjuntoBytes &seguinte, const TConjuntoBytes &ambos);

    bool Vazio() const { return m_primeiro.Vazio(); }

    // The first place in [inicio, fim) that passes, or `fim`. The byte at
    // `fim` is never read: a place at the end passes on its first byte.
    const char *Procura(const char *inicio, const char *fim) const;

private:
    bool Passa(const char *p, const char *fim) const;
    const char *ProcuraAvx2(const char *inicio, const char *fim) const;

    TConjuntoBytes m_primeiro;
    TConjuntoBytes m_seguinte;
    TConjuntoBytes m_ambos;
    bool m_par = false;
};
