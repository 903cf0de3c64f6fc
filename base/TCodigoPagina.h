// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <array>

// The card file's single-byte code page (Windows-1252), with both directions
// taken once from Qt's ICU converter so that per-character work is a lookup.
class TCodigoPagina
{
public:
    static const TCodigoPagina &Instancia();

    QString Decodifica(const char *bytes, int tamanho) const;
    // Characters the code page cannot hold become '?'; callers that must not
    // lose text check PodeGuardar first.
    QByteArray Codifica(const QString &texto) const;
    char Byte(QChar c) const
    {
        const qint16 b = m_paraByte[c.unicode()];
        return b < 0 ? '?' : char(b);
    }
    bool PodeGuardar(QChar c) const { return m_paraByte[c.unicode()] >= 0; }
    QChar Caractere(char byte) const { return QChar(m_paraUnicode[static_cast<unsigned char>(byte)]); }
    bool PodeGuardar(const QString &texto) const;

private:
    TCodigoPagina();
    std::array<char16_t, 256> m_paraUnicode{};
    std::array<qint16, 65536> m_paraByte{};
};
