// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

// A raw vCard value turned into text: quoted-printable, the charset,
// escapes, and the components and lists of a structured value.
class TValorVCard
{
public:
    // A card field holds 30 characters: even written as quoted-printable
    // UTF-8 they take under 400 bytes. What lies beyond this cannot reach a
    // card, so it is read past and not kept, and memory does not grow with
    // the input.
    static constexpr qsizetype Limite = 8 << 10;

    // Pieces of a value, without a copy; a structured value has a few.
    using TPartes = QVarLengthArray<QStringView, 8>;

    // The bytes of a value as text: quoted-printable decoded when
    // `quotedPrintable`, in `charset` when named and valid for the bytes,
    // else as DecodificaAuto. `cortada` is a value cut at the limit.
    static QString Texto(QByteArrayView bytes, bool quotedPrintable, QByteArrayView charset, bool cortada);
    // UTF-8 when the bytes are valid UTF-8, else Windows-1252.
    static QString DecodificaAuto(QByteArrayView bytes);
    static QByteArray DecodificaQP(QByteArrayView valor);
    // Without a UTF-8 sequence cut short at the end of a value that was cut.
    static QByteArrayView SemSequenciaIncompleta(QByteArrayView bytes);

    // Splits on `separador` where it is not escaped; the escapes stay.
    static TPartes Divide(QStringView valor, QChar separador);
    static QString DesescapaTrecho(QStringView valor);
    static QString Desescapa(const QString &valor) { return valor.contains(u'\\') ? DesescapaTrecho(valor) : valor; }
    // The values of one component of a structured value; 2.1 has no lists.
    static QStringList Valores(QStringView componente, int versao);
    // The values of a component joined by a space.
    static QString Juntos(QStringView componente, int versao);
    // Component `i` joined and trimmed; empty when the value has fewer.
    static QString Componente(const TPartes &componentes, int i, int versao);
    // "tel:+55-41-3333-4444;ext=12" as a person writes it; another URI as it is.
    static QString TelefoneDeUri(QString uri);
};
