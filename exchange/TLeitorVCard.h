// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/TContato.h"
#include "exchange/TContatoDeVCard.h"
#include "exchange/TLeitorLinhas.h"
#include "exchange/TPropriedadeVCard.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// A tolerant reader of vCard 2.1, 3.0 and 4.0, one card at a time from a
// stream: folded lines, quoted-printable with CHARSET (and its soft line
// breaks), escaped "\," "\;" "\n", parameters with or without "TYPE=",
// grouped properties ("item1.TEL"), several cards per file, LF, CRLF or CR
// line ends, a 2.1 AGENT's nested card (skipped). Properties a
// card has no use for (PHOTO, X-...) are skipped as they stream by, their
// folded lines never gathered, so a file full of photos is read in little
// memory; of any value, and of repeated TEL, EMAIL and NOTE lines, only what
// can reach a card is kept. A value without CHARSET is UTF-8 when it is
// valid UTF-8, else Windows-1252. Values are kept as written, blanks too.
class TLeitorVCard
{
public:
    explicit TLeitorVCard(QIODevice *dispositivo);

    // The next card; false at the end, or on a failure that Erro() names.
    bool Proximo(TContato &contato);
    // Empty unless the input held no card at all or could not be read. A
    // card with nothing a contact keeps is skipped, with a warning.
    const QString &Erro() const { return m_erro; }
    // What was skipped, with its line.
    const QStringList &Avisos() const { return m_avisos; }
    qint64 BytesLidos() const { return m_linhas.BytesLidos(); }
    // Called every few megabytes inside one long line; false stops the
    // reading, after which Interrompida() is true.
    void DefinePulso(TLeitorLinhas::TPulso pulso) { m_linhas.DefinePulso(std::move(pulso)); }
    bool Interrompida() const { return m_linhas.Interrompida(); }

private:
    bool LeFisica(QByteArray &linha);
    bool LePropriedade(TPropriedadeVCard &propriedade);
    void PulaAgente(QByteArrayView linha);
    // Reads past the nested card, `profundidade` BEGINs of it already read.
    void PulaCartaoAninhado(int profundidade);
    void Aviso(qint64 linha, const QString &texto);

    TLeitorLinhas m_linhas;
    TPropriedadeVCard m_propriedade;
    TContatoDeVCard m_montagem;
    // Reused from one line to the next, keeping their room.
    QByteArray m_linha;
    QByteArray m_proxima;
    QByteArray m_pendente;
    bool m_temPendente = false;
    QString m_erro;
    QStringList m_avisos;
    qint64 m_cartoes = 0;
    qint64 m_novoAberto = 0; // line of a BEGIN met inside an open card
    // The first property outside any card, named when no card follows it.
    qint64 m_linhaSolta = 0;
    QString m_nomeSolto;
};
