// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/TCodigoPagina.h"

#include <QStringDecoder>
#include <stdexcept>

// The table is built once, on the first call; C++ makes that initialization thread-safe, and if
// the constructor throws, the next call tries again.
const TCodigoPagina &TCodigoPagina::Instancia()
{
    static const TCodigoPagina instancia;
    return instancia;
}

TCodigoPagina::TCodigoPagina()
{
    // Each of the 256 bytes is decoded alone, and resetState keeps one byte's result from touching
    // the next.
    QStringDecoder decodificador("windows-1252");
    if (!decodificador.isValid())
        throw std::runtime_error("Qt was built without the windows-1252 converter (ICU)");
    m_paraByte.fill(-1);
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const QString s = decodificador.decode(QByteArrayView(&byte, 1));
        decodificador.resetState();
        // A byte that does not decode to exactly one UTF-16 unit becomes U+FFFD and gets no
        // reverse entry, so U+FFFD itself is never storable and encodes as '?'.
        const char16_t u = s.size() == 1 ? s.at(0).unicode() : u'\xFFFD';
        m_paraUnicode[b] = u;
        // When two bytes decode to the same character, the lowest byte keeps the reverse entry.
        if (u != u'\xFFFD' && m_paraByte[u] < 0)
            m_paraByte[u] = qint16(b);
    }
}

QString TCodigoPagina::Decodifica(const char *bytes, int tamanho) const
{
    // Each byte gives exactly one QChar, so the text is as long as the input.
    QString texto(tamanho, Qt::Uninitialized);
    QChar *saida = texto.data();
    for (int i = 0; i < tamanho; ++i)
        saida[i] = Caractere(bytes[i]);
    return texto;
}

QByteArray TCodigoPagina::Codifica(const QString &texto) const
{
    // Each UTF-16 unit gives one byte, so an emoji's surrogate pair becomes two bytes.
    QByteArray bytes(texto.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texto.size(); ++i)
        bytes[i] = Byte(texto.at(i));
    return bytes;
}

bool TCodigoPagina::PodeGuardar(const QString &texto) const
{
    // Empty text is storable.
    for (const QChar c : texto)
        if (!PodeGuardar(c))
            return false;
    return true;
}
