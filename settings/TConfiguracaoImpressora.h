// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// The printer setup's choice kept between runs: a printer queue or a PDF
// file (with its path), the paper and the orientation.
class TConfiguracaoImpressora
{
public:
    bool ParaArquivo = false;
    QString Arquivo;      // the PDF file, when ParaArquivo
    QString Impressora;   // the queue, otherwise; empty: the system's default
    double LarguraMm = 0; // the paper, portrait
    double AlturaMm = 0;
    bool Paisagem = false;

    // None when no choice was kept, or the kept one is unusable.
    static std::optional<TConfiguracaoImpressora> Le();
    void Grava() const;
};
