// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/TContato.h"
#include "exchange/TResumoImportacao.h"
#include "exchange/TTransliteradorWindows1252.h"
#include "storage/TCartao.h"

#include <QString>
#include <array>

// Fits a contact into the seven texts of a card:
//   Nome   <- the formatted name, else the structured name's words, else
//             (when the source wrote no name) the company;
//   Ender1 <- the first street line, Ender2 <- the further street lines
//             (and what did not fit in Ender1, cut at a word, when it fits);
//   Ender3 <- "locality - region CEP, country" (the CEP and a country other
//             than Brazil when they fit);
//   Empres <- the company; Telef <- the preferred telephone, else the first;
//   Observ <- the notes, else the first e-mail; then the job, when it fits.
// Every text then goes through the Windows-1252 fitting; each change and
// each thing left out is counted in the summary.
class TMapeamentoContato
{
public:
    using TTextos = std::array<QString, TCartao::NumeroCampos>;

    // The card's texts before fitting, and what did not fit in them.
    static TTextos Textos(const TContato &contato, std::array<bool, TResumoImportacao::NumeroSobras> &sobras);

    // An active card numbered `numero`, counted in `resumo`.
    TCartao Converte(const TContato &contato, qint32 numero, TResumoImportacao &resumo) const;

private:
    TTransliteradorWindows1252 m_transliterador;
};
