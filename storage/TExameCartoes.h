// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class TArquivoRegistros;

// What a card file holds, judged when it is opened: how many whole cards,
// the stray bytes after the last of them, and whether the file plainly is
// no card file at all (a text document chosen by mistake), which New would
// then extend with binary records.
class TExameCartoes
{
public:
    // The most cards a file may hold: each card's number, and the number a
    // new card would take, must fit in the record's 32-bit number.
    static constexpr qint64 MaximoCartoes = 2147483647;
    // The records looked at for the signs of another kind of file.
    static constexpr int RegistrosAmostra = 32;

    // Reads the first records of an open file.
    explicit TExameCartoes(TArquivoRegistros &arquivo);
    // `inicio` is the file's first bytes (up to RegistrosAmostra records).
    TExameCartoes(const QByteArray &inicio, qint64 bytesArquivo);

    // Raises when a file of `cartoes` cards cannot be worked on.
    static void VerificaQuantidade(qint64 cartoes);

    qint64 Cartoes() const { return m_cartoes; }
    qint64 BytesSobrando() const { return m_sobra; }
    // The report on the stray bytes of the card file at `caminhoCartoes`,
    // naming where they will be kept; empty when there are none.
    QString AvisoSobra(const QString &caminhoCartoes) const;
    // What looks wrong, as a question whether to go on; empty for a file
    // that may well be a card file (another program's too).
    const QString &Suspeita() const { return m_suspeita; }
    // The same signs as a statement; empty when there are none.
    const QString &Sinais() const { return m_sinais; }

private:
    qint64 m_cartoes = 0;
    qint64 m_sobra = 0;
    QString m_sinais;
    QString m_suspeita;
};
