// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TTextoUtf8.h"

#include "base/TCodigoPagina.h"

// Builds both tables once by decoding each of the 256 bytes alone through the code page. A byte
// counts as control when it decodes to nothing, to a control character or to U+FFFD, and Visivel
// then shows it as a space.
TTextoUtf8::TTextoUtf8()
{
    const TCodigoPagina &cp = TCodigoPagina::Instancia();
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const QString caractere = cp.Decodifica(&byte, 1);
        m_controle[b] = caractere.isEmpty() || caractere.at(0).category() == QChar::Other_Control
                        || caractere.at(0) == QChar::ReplacementCharacter;
        const QByteArray utf8 = caractere.toUtf8();
        TSequencia &s = m_sequencias[b];
        // The cap keeps the copy within the three bytes of TSequencia, so a longer encoding is cut
        // rather than overrun.
        s.Tamanho = quint8(qMin<qsizetype>(utf8.size(), 3));
        for (int i = 0; i < s.Tamanho; ++i)
            s.Bytes[i] = utf8.at(i);
    }
}

const TTextoUtf8 &TTextoUtf8::Instancia()
{
    // A function-local static, so the tables are built on the first call only, and C++ makes that
    // first build thread-safe.
    static const TTextoUtf8 instancia;
    return instancia;
}

void TTextoUtf8::Acrescenta(QByteArray &saida, const TShortString30 &texto)
{
    const TTextoUtf8 &t = Instancia();
    const int n = texto.TamanhoEfetivo();
    for (int i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(texto.Bytes[size_t(i)]);
        // Bytes below 0x80 are the same in UTF-8, so they skip the table; only the upper half
        // needs a multi-byte sequence.
        if (b < 0x80)
            saida += char(b);
        else
            saida.append(t.m_sequencias[b].Bytes, t.m_sequencias[b].Tamanho);
    }
}

QByteArrayView TTextoUtf8::Sequencia(unsigned char byte)
{
    const TSequencia &s = Instancia().m_sequencias[byte];
    return QByteArrayView(s.Bytes, s.Tamanho);
}

TShortString30 TTextoUtf8::Visivel(const TShortString30 &texto)
{
    const TTextoUtf8 &t = Instancia();
    TShortString30 visivel = texto;
    // Only the effective length is scanned; the bytes past it stay as they were in the copy.
    for (int i = 0; i < visivel.TamanhoEfetivo(); ++i)
        if (t.m_controle[static_cast<unsigned char>(visivel.Bytes[size_t(i)])])
            visivel.Bytes[size_t(i)] = ' ';
    return visivel;
}
