// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

// UTF-8 to text, refusing what is not valid UTF-8, with exactly the result
// of Qt's stateless UTF-8 decoder (a leading byte-order mark dropped;
// overlong forms, surrogates, code points past U+10FFFF and cut sequences
// refused). Hand-written because Qt tells of invalid input only through a
// QStringDecoder, whose per-call cost dominates an import of many short
// values; this is one pass into a buffer sized once.
class TDecodificadorUtf8
{
public:
    // False, and `texto` unspecified, when the bytes are not valid UTF-8.
    static bool Decodifica(QByteArrayView bytes, QString &texto);
};
