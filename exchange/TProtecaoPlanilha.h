// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Keeps a spreadsheet from running a CSV cell as a formula: a text that
// begins with "=" or "@", or with "+" or "-" and is not a plain number or
// telephone ("+55 48 3333-4444", "-5"), is written behind an apostrophe,
// which spreadsheets take as "this is text". So that the import reads back
// exactly what was written, a text that already begins with apostrophes
// before such a start gets one more; reading takes one off.
class TProtecaoPlanilha
{
public:
    static bool Precisa(QByteArrayView texto);
    // The cell to write for `texto`.
    static void Protege(QByteArray &texto);
    // The text a cell read from a file stands for.
    static QByteArrayView Desprotege(QByteArrayView celula);
};
