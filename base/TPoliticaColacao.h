// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCollator>
#include <QLocale>

// The one collation of the program's sorted lists, shared by organize's
// key list and the print selection: the user's locale, without regard to
// case, punctuation and spaces compared (not ignored), numbers as text.
//
// An environment without a language (C, POSIX, C.UTF-8) compares code
// points, which would put "Ângela" after "Sônia"; it gets Portuguese, the
// language of the interface, so both lists follow the same rule there too.
class TPoliticaColacao
{
public:
    // The locale whose collation orders the lists in this environment.
    static QLocale Localidade();
    // The same rule for a given system locale.
    static QLocale LocalidadePara(const QLocale &sistema);
    // A collator set up with the policy.
    static QCollator Colador();
};
