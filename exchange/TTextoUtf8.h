// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/TShortString30.h"

#include <QByteArray>

// A card text straight from its Windows-1252 bytes to UTF-8 through a
// table, so that writing a million cards builds no QString.
class TTextoUtf8
{
public:
    static void Acrescenta(QByteArray &saida, const TShortString30 &texto);
    // The UTF-8 bytes of one Windows-1252 byte.
    static QByteArrayView Sequencia(unsigned char byte);
    // The text as the card's slot shows it: each control byte (C0, DEL, and
    // the bytes the code page leaves undefined) a space.
    static TShortString30 Visivel(const TShortString30 &texto);

private:
    TTextoUtf8();
    static const TTextoUtf8 &Instancia();

    struct TSequencia
    {
        char Bytes[3];
        quint8 Tamanho;
    };
    TSequencia m_sequencias[256];
    bool m_controle[256];
};
