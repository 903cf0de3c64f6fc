// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/TSubstituicaoSegura.h"

#include <QString>

// The PDF file a report is printed into, as the printer setup names it.
// The report is written whole into a work file beside the real file and
// put in its place once complete (TSubstituicaoSegura): a link is written
// through and keeps pointing at the new PDF, the old file keeps its mode,
// owner and group, and a failure or a stop leaves it as it was.
//
// Refused before anything is written, with a message for the user: the
// open card file under any name or link (the PDF would take the place of
// every card), the print's own work file "X.BAK", and an existing target
// that is not a regular file (folder,
// FIFO, device, socket), which is never opened.
class TSaidaPdf
{
public:
    // `arquivoCartoes` empty: no card file to keep.
    TSaidaPdf(const QString &destino, const QString &arquivoCartoes);

    // Where the PDF writer writes: the work file, empty, made for this output.
    const QString &CaminhoTrabalho() const { return m_troca.CaminhoTrabalho(); }
    // Puts the complete work file in the target's place. Whatever wrote
    // into the work file must have closed it.
    void Conclui() { m_troca.Conclui(); }

private:
    static const QString &Verificado(const QString &destino, const QString &arquivoCartoes);

    TSubstituicaoSegura m_troca;
};
