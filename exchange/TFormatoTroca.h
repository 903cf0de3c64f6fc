#pragma once

#include <QString>

class QIODevice;

// Which exchange format a file holds, judged from its first bytes: a vCard
// begins with BEGIN:VCARD; a text file with anything else is read as CSV;
// an empty file and a binary file (NUL bytes outside UTF-16) are refused
// with a message the user can act on.
class TFormatoTroca
{
public:
    enum Formato { Invalido, VCard, Csv };

    struct TDeteccao
    {
        TFormatoTroca::Formato Tipo = Invalido;
        QString Erro;
    };

    static TDeteccao Detecta(QIODevice *dispositivo);
};
