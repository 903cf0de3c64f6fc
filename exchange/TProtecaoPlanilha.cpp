// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TProtecaoPlanilha.h"

namespace {
bool Digito(char c)
{
    return c >= '0' && c <= '9';
}

// What a number or a telephone is made of: nothing a spreadsheet could call.
bool DeNumero(char c)
{
    return Digito(c) || c == ' ' || c == '(' || c == ')' || c == '-' || c == '+' || c == '.' || c == '/';
}
} // namespace

// Leading apostrophes are skipped before testing, so "'=1" needs protection just like "=1" and
// gets a second apostrophe. Empty text or text of only apostrophes needs none.
bool TProtecaoPlanilha::Precisa(QByteArrayView texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == '\'')
        ++i;
    const QByteArrayView resto = texto.sliced(i);
    if (resto.isEmpty())
        return false;
    const char c = resto.front();
    if (c == '=' || c == '@')
        return true;
    // A lone sign, or any first character other than =, @, + or -, is left as it is.
    if ((c != '+' && c != '-') || resto.size() == 1)
        return false;
    const char d = resto[1];
    // After the sign, anything other than a digit, a blank or '(' starts a formula, as in "-A1".
    // Otherwise every character must belong to a number: "+55 (48) 3333-4444" stays, while "+1*2"
    // is protected.
    if (!Digito(d) && d != ' ' && d != '(')
        return true;
    for (const char x : resto)
        if (!DeNumero(x))
            return true;
    return false;
}

void TProtecaoPlanilha::Protege(QByteArray &texto)
{
    if (Precisa(texto))
        texto.prepend('\'');
}

// An apostrophe is removed only when the rest would have needed it. This undoes Protege exactly,
// and "'abc" is read as it stands.
QByteArrayView TProtecaoPlanilha::Desprotege(QByteArrayView celula)
{
    if (celula.startsWith('\'') && Precisa(celula.sliced(1)))
        return celula.sliced(1);
    return celula;
}
