// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>
#include <optional>

class QIODevice;

// Which exchange format a file holds, judged from the structure of its
// first 4 KB: a BEGIN:VCARD line makes a vCard, whatever else those bytes
// hold (a 2.1 photo is binary), and so do vCard lines without one, which
// the vCard reader then refuses; other text is read as CSV, whose reader
// judges the header. UTF-16 is known by its byte-order mark or, without
// one, by its zero bytes, and is then read through a UTF-8 decoder. An
// empty file, and a binary one with no vCard in it, are refused with a
// message the user can act on.
class TFormatoTroca
{
public:
    // The formats of exchange files, read and written alike.
    enum Formato { VCard, Csv };

    struct TDeteccao
    {
        std::optional<TFormatoTroca::Formato> Tipo; // none: refused, Erro says why
        QString Erro;
        // UTF-16 input decoded as UTF-8; null when the device is read as it is.
        std::shared_ptr<QIODevice> Decodificado;

        // What the readers read.
        QIODevice *Texto(QIODevice *dispositivo) const { return Decodificado ? Decodificado.get() : dispositivo; }
    };

    static TDeteccao Detecta(QIODevice *dispositivo);
};
