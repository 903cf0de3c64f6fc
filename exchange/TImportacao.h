// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/TResumoImportacao.h"
#include "storage/TArquivoRegistros.h"
#include "base/TRelatoProgresso.h"

#include <QString>
#include <QTemporaryFile>
#include <memory>
#include <vector>

class QIODevice;

// Import of a vCard or CSV file into a card file, in two steps so that the
// user sees what will happen before anything is written:
//  1. Analisa reads the input as a stream, fits each contact into a card
//     numbered after the last whole card of the card file, counts every
//     change and the likely duplicates, and keeps the new cards in an
//     anonymous spool file, so memory does not grow with the input;
//  2. Grava writes the card file anew through a work file: the old cards
//     byte for byte, then the new ones; the work file is renamed over the
//     card file, so the import is all or nothing.
class TImportacao
{
public:
    TImportacao();
    ~TImportacao();

    // False when the input cannot be read (Erro() says why) or the user
    // stopped; a failure of the card file raises.
    bool Analisa(QIODevice *entrada, TArquivoRegistros &cartoes, const TRelatoProgresso &relato = {});
    bool Analisa(const QString &caminho, TArquivoRegistros &cartoes, const TRelatoProgresso &relato = {});
    const QString &Erro() const { return m_erro; }
    const TResumoImportacao &Resumo() const { return m_resumo; }

    // Writes the card file `caminho` (open in `cartoes`, which it closes)
    // with the new cards added. A card file that does not exist yet (and
    // `cartoes` not open, also in Analisa) is made only here, when the work
    // is whole, and never over a file made meanwhile. The likely duplicates are left out when
    // `pulaDuplicatas`. Returns the number of cards added, or -1 when the
    // user stopped (nothing written). A failure raises, and the card file
    // stays as it was.
    qint64 Grava(TArquivoRegistros &cartoes, const QString &caminho, bool pulaDuplicatas,
                 const TRelatoProgresso &relato = {});
    // The record number of the first card added.
    qint64 PrimeiroNovo() const { return m_existentes; }
    // Benchmarks: vCards read on this thread too, to weigh the read-ahead.
    void DefineLeituraAntecipada(bool antecipa) { m_antecipa = antecipa; }

private:
    // The duplicates key of a card's Nome and Telef (0 when both are blank),
    // built in `chave`.
    static size_t Chave(const QString &nome, const QString &telef, QString &chave);

    TResumoImportacao m_resumo;
    QString m_erro;
    qint64 m_existentes = 0;
    std::unique_ptr<QTemporaryFile> m_espera;
    std::vector<bool> m_duplicata;
    bool m_antecipa = true;
};
