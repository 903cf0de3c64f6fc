// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QPlainTextEdit;

// How a card reads in its slot: each field on a line of its own, a control
// character read from the file shown as a space (a line break inside a field
// would otherwise push the next fields down), and a line too wide for the
// slot cut with a visible "…". The full text of a cut card is in the slot's
// tool tip and accessible description, so nothing is out of reach. A
// deleted card's name is struck through, so its colour is not the only mark.
class TTextoSlot
{
public:
    // The selected slot's border, in pixels.
    static constexpr int Borda = 2;

    static QString LinhaVisivel(const QString &campo);
    static void Mostra(QPlainTextEdit *memo, const QStringList &campos, bool excluido);
    static void Limpa(QPlainTextEdit *memo);
};
