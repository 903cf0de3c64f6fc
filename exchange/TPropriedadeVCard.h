// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QPair>
#include <QString>
#include <QVarLengthArray>
#include <cstring>
#include <optional>

// One vCard property line parsed: its name, its parameters and its raw
// value. Its buffers are reused from one property to the next, so that a
// file of many small cards is read without an allocation per line.
class TPropriedadeVCard
{
public:
    // The properties a card uses, and those read past in their own way.
    enum class TTipo { Outra, Begin, End, Versao, Fn, N, Adr, Org, Tel, Email, Nota, Agente, Cargo };

    TTipo Tipo = TTipo::Outra;
    QByteArray Cabeca; // the parameters without their quotes, when they had some
    // Name as written ("" for a bare 2.1 value), value; views into the
    // line or into Cabeca.
    QVarLengthArray<QPair<QByteArrayView, QByteArrayView>, 4> Parametros;
    QByteArrayView Valor; // into the line, valid until the next property is read
    qint64 Linha = 0;
    bool Cortada = false; // longer than what can reach a card, and cut

    // The values of a parameter (TYPE=a,b and bare 2.1 values alike);
    // names and types in any case.
    bool TemTipo(QByteArrayView tipo) const;
    QByteArrayView Parametro(QByteArrayView nome) const;
    // The value as text, in its encoding and charset.
    QString Texto() const;

    // Splits `linha` into name, parameters and value; false when it has no
    // ':'. `tipo`, when known, is that of the name the line starts with.
    // The views stay valid while `linha` does.
    bool Quebra(QByteArrayView linha, std::optional<TTipo> tipo);

    static TTipo TipoDoNome(QByteArrayView nome);
    // The property name of a raw line: up to the first ';' or ':', without
    // the group and the blanks around it, in its own case.
    static QByteArrayView NomeDaLinha(QByteArrayView linha);
    // The part before the value, to look for encodings before the line is
    // parsed; empty when there are no parameters.
    static QByteArrayView CabecaDaLinha(QByteArrayView linha);
    static bool QuotedPrintable(QByteArrayView cabeca);
    static bool Base64(QByteArrayView cabeca);

    static char Maiuscula(char c) { return c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c; }
    // Equal when ASCII letters are folded, as names and parameters compare.
    static bool Igual(QByteArrayView a, QByteArrayView b)
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (Maiuscula(a[i]) != Maiuscula(b[i]))
                return false;
        return true;
    }
    // `procura` is upper case.
    static bool ContemSemCaixa(QByteArrayView texto, QByteArrayView procura);
    static bool Tem(QByteArrayView texto, char c)
    {
        return !texto.isEmpty() && std::memchr(texto.data(), c, size_t(texto.size()));
    }
};
