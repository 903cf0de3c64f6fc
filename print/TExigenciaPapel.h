// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPageLayout;
class QString;

// The card report is laid out for a sheet of at least 8 x 11 inches: its
// columns reach 7 in across and its date line lies 10.7 in down. A smaller
// sheet would lose cards off its edge, so printing refuses it up front.
class TExigenciaPapel
{
public:
    static constexpr double LarguraMinima = 8.0; // inches
    static constexpr double AlturaMinima = 11.0;

    static bool Suficiente(const QPageLayout &papel);
    // Raises EErro, with a message naming the paper needed, when the sheet
    // is too small.
    static void Exige(const QPageLayout &papel);
    static QString Mensagem(const QPageLayout &papel);
};
