// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/TItemConfiguracao.h"

#include <QString>

// The folder a kind of file dialog starts in: the folder of the last file
// used with it. Card files keep theirs; an import or export dialog keeps its
// own under a kind of its own (say "exportacao-vcard").
class TUltimaPasta
{
public:
    explicit TUltimaPasta(const QString &tipo);
    // The card files' open and save dialogs.
    static TUltimaPasta Cartoes();

    // The folder, while it still exists; empty otherwise, leaving the
    // dialog at its own default.
    QString Pasta() const;
    void LembraArquivo(const QString &caminhoArquivo) const;

private:
    TItemConfiguracao<QString> m_item;
};
