// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/TContato.h"
#include "exchange/TPropriedadeVCard.h"

// Fills a TContato from the properties of one vCard, in the order they
// come: the first name and organization win, the preferred address and
// e-mail are kept, and of repeated TEL, EMAIL and NOTE lines only what can
// reach a card.
class TContatoDeVCard
{
public:
    // Forgets the card before; called at each BEGIN:VCARD.
    void Inicia();
    void Aplica(const TPropriedadeVCard &propriedade, TContato &contato);

private:
    int m_versao = 30;
    int m_melhorEndereco = 0; // rank of the address kept in the card being read
    bool m_temEndereco = false;
    int m_melhorEmail = TContato::TTelefone::SemPreferencia; // rank of the e-mail the card takes
    bool m_temNome = false;
    qsizetype m_tamanhoNotas = 0;
};
