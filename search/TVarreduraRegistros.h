// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/TResultadoLocalizacao.h"
#include "base/TRelatoProgresso.h"

#include <QString>
#include <functional>
#include <memory>

class QIODevice;

// Reads the whole records of a card file in search order, in blocks: from
// record `inicio` (inclusive) towards the end and on from the first record
// (Adiante), or towards the first record and on from the last (Atras),
// where a start past the last record starts at the last. Each block goes to
// a search that names the record it found in it; a partial record at the
// file's end is no card. Progress is told before each block, and the user
// may stop there. Knows nothing of what is searched for.
class TVarreduraRegistros
{
public:
    enum class Sentido { Adiante, Atras };
    // The index, within the `quantos` records at `dados`, of the record
    // found (the first going forward, the last going backward), or -1.
    using TProcuraBloco = std::function<qint64(const char *dados, qint64 quantos)>;

    explicit TVarreduraRegistros(qint64 registrosPorBloco);

    // `arquivo` is open for reading and seekable. Read failures raise
    // EInOutError.
    TResultadoLocalizacao Percorre(QIODevice &arquivo, qint64 inicio, Sentido sentido, const TProcuraBloco &procura,
                                   const TRelatoProgresso &relato) const;
    // The file at `caminho` opened read-only for a scan, or EInOutError.
    static std::unique_ptr<QIODevice> Abre(const QString &caminho);

private:
    // Reads up to `quantos` records from record `primeiro`; returns how many whole ones came.
    static qint64 LeBloco(QIODevice &arquivo, qint64 primeiro, qint64 quantos, char *destino);

    qint64 m_registrosPorBloco;
};
