// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TDecodificadorUtf8.h"

bool TDecodificadorUtf8::Decodifica(QByteArrayView bytes, QString &texto)
{
    // A byte-order mark is dropped only at the very start.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // Each input byte yields at most one UTF-16 unit: two or three bytes give one unit, four bytes
    // give two.
    texto.resize(bytes.size()); // never more UTF-16 units than bytes
    QChar *saida = texto.data();
    qsizetype n = 0;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *fim = p + bytes.size();
    while (p < fim) {
        const unsigned char b = *p;
        if (b < 0x80) {
            saida[n++] = QChar(char16_t(b));
            ++p;
            continue;
        }
        int extra = 0;
        char32_t u = 0, minimo = 0;
        // Leads C0 and C1 could only start overlong forms, and F5 and above only code points past
        // U+10FFFF, so they fall to the refusal below along with stray continuation bytes.
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1, u = b & 0x1F, minimo = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2, u = b & 0x0F, minimo = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3, u = b & 0x07, minimo = 0x10000;
        } else {
            return false;
        }
        // The lead needs `extra` more bytes after it; fewer means a cut sequence.
        if (fim - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            u = u << 6 | (p[i] & 0x3F);
        }
        // E0 80 80, for example, decodes to 0, below the 0x800 minimum, so it is refused as
        // overlong.
        if (u < minimo || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
            return false;
        // U+1F600 goes out as the pair D83D DE00.
        if (u >= 0x10000) {
            saida[n++] = QChar(QChar::highSurrogate(u));
            saida[n++] = QChar(QChar::lowSurrogate(u));
        } else {
            saida[n++] = QChar(char16_t(u));
        }
        p += 1 + extra;
    }
    texto.resize(n);
    return true;
}
