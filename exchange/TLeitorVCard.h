#pragma once

#include "exchange/TContato.h"
#include "exchange/TLeitorLinhas.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <optional>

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
    // Empty unless the input held no card at all or could not be read.
    const QString &Erro() const { return m_erro; }
    // What was skipped, with its line.
    const QStringList &Avisos() const { return m_avisos; }
    qint64 BytesLidos() const { return m_linhas.BytesLidos(); }
    // Called every few megabytes inside one long line; false stops the
    // reading, after which Interrompida() is true.
    void DefinePulso(TLeitorLinhas::TPulso pulso) { m_linhas.DefinePulso(std::move(pulso)); }
    bool Interrompida() const { return m_linhas.Interrompida(); }

private:
    // Its buffers are reused from one property to the next, so that a
    // file of many small cards is read without an allocation per line.
    // The properties a card uses, and those read past in their own way.
    enum class TTipo { Outra, Begin, End, Versao, Fn, N, Adr, Org, Tel, Email, Nota, Agente };

    struct TPropriedade
    {
        TTipo Tipo = TTipo::Outra;
        QByteArray Cabeca; // the parameters without their quotes, when they had some
        // Name as written ("" for a bare 2.1 value), value; views into the
        // line or into Cabeca.
        QVarLengthArray<QPair<QByteArrayView, QByteArrayView>, 4> Parametros;
        QByteArrayView Valor; // into the line, valid until the next property is read
        qint64 Linha = 0;
        bool Cortada = false; // longer than what can reach a card, and cut

        // The values of a parameter (TYPE=a,b and bare 2.1 values alike);
        // names and types in any case.
        bool TemTipo(QByteArrayView tipo) const;
        QByteArrayView Parametro(QByteArrayView nome) const;
    };

    bool LeFisica(QByteArray &linha);
    bool LePropriedade(TPropriedade &propriedade);
    void PulaCartaoAninhado();
    static TTipo Tipo(QByteArrayView nome);
    // `tipo`, when known, is that of the name the line starts with.
    static bool Quebra(QByteArrayView linha, TPropriedade &propriedade, std::optional<TTipo> tipo);
    QString Texto(const TPropriedade &propriedade) const;
    void Aplica(const TPropriedade &propriedade, TContato &contato);
    void Aviso(qint64 linha, const QString &texto);

    TLeitorLinhas m_linhas;
    TPropriedade m_propriedade;
    QByteArray m_linha;
    QByteArray m_proxima;
    QByteArray m_pendente;
    bool m_temPendente = false;
    QString m_erro;
    QStringList m_avisos;
    int m_versao = 30;
    int m_melhorEndereco = 0; // rank of the address kept in the card being read
    bool m_temEndereco = false;
    bool m_temNome = false;
    qsizetype m_tamanhoNotas = 0;
    qint64 m_cartoes = 0;
    qint64 m_novoAberto = 0; // line of a BEGIN met inside an open card
};
