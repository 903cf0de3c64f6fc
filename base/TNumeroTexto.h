// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Counts as the user reads them, in Brazilian Portuguese: digits grouped by
// thousands ("989.690") and the noun in the singular for one.
class TNumeroTexto
{
public:
    static QString Numero(qint64 n);
    // "1 cartão", "2 cartões", "1.234 cartões".
    static QString Quantidade(qint64 n, const QString &singular, const QString &plural);
};
