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

private:
    TTextoUtf8();
    static const TTextoUtf8 &Instancia();

    struct TSequencia
    {
        char Bytes[3];
        quint8 Tamanho;
    };
    TSequencia m_sequencias[256];
};
