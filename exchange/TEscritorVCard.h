// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/TSaidaEmBlocos.h"
#include "storage/TCartao.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// Writes cards as vCard 4.0 (RFC 6350): UTF-8, CRLF, lines folded at 75
// octets without splitting a character, values escaped. One card gives:
//   FN      <- Nome (always, empty when the name is)
//   N       <- Nome: the last word as the family name, the others as given names
//   ADR     <- Ender1 and Ender2 as one street of two lines, Ender3 as the
//              locality; a card with only Ender2 writes that line alone and
//              marks it with X-CARTOES-LINHA=2, so that it comes back there
//   ORG     <- Empres, TEL <- Telef, NOTE <- Observ
// and no property for the other empty texts. A control byte goes out as the
// slot shows it, a space, so every export can be read back. Output is
// gathered in a block and written as it fills.
class TEscritorVCard
{
public:
    explicit TEscritorVCard(QIODevice *dispositivo);

    bool Escreve(const TCartao &cartao);
    // Writes what is pending; false when the device failed (see Erro()).
    bool Conclui();
    const QString &Erro() const { return m_saida.Erro(); }

private:
    // A text property, when the text is not empty.
    void Propriedade(const char *nome, const TShortString30 &texto);
    // Appends the line gathered in m_linha to the output, folded.
    void Dobra();

    TSaidaEmBlocos m_saida;
    QByteArray m_linha;
};
