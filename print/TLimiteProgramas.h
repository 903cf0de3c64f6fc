// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// How long a printing helper program (`lp`, `pdfseparate`, `pdfunite`) may
// run before it counts as hung and is ended, and what the user is told
// then: the same for all of them.
class TLimiteProgramas
{
public:
    static int Ms();
    // Tests: a short limit; 0 or less restores the default.
    static void DefineMs(int limite);
    // "O programa lp não respondeu em 120 s".
    static QString NaoRespondeu(const QString &programa);
};
