// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TValorVCard.h"

#include "exchange/TDecodificadorUtf8.h"
#include "base/TCodigoPagina.h"

#include <QStringDecoder>
#include <QUrl>
#include <algorithm>

namespace {
// Gives the value of one hex digit in either case, or -1, so a caller can reject an escape that is
// not hex.
int Hex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

QString TValorVCard::Texto(QByteArrayView bytes, bool quotedPrintable, QByteArrayView charset, bool cortada)
{
    QByteArray decodificado;
    if (quotedPrintable) {
        // A trailing "=" or "=X" is an escape cut by the limit. For example, "Ana=C3=A" ends with
        // '=' at the second-last place, so two bytes go and "Ana=C3" is left.
        if (cortada) // an escape cut short is not text
            bytes.chop(bytes.endsWith('=') ? 1 : bytes.size() > 1 && bytes.at(bytes.size() - 2) == '=' ? 2 : 0);
        decodificado = DecodificaQP(bytes);
        bytes = decodificado;
    }
    // Runs after quoted-printable decoding, so it judges the decoded bytes, not the escapes.
    if (cortada)
        bytes = SemSequenciaIncompleta(bytes);
    if (!charset.isEmpty()) {
        QStringDecoder decodificador(charset.toByteArray().constData(), QStringDecoder::Flag::Stateless);
        // An unknown charset name gives an invalid decoder, and the bytes fall through to
        // DecodificaAuto as if no charset were named.
        if (decodificador.isValid()) {
            QString texto = decodificador.decode(bytes);
            // Some decoders pass a lone surrogate through without an error;
            // such text is no text, and goes the way of any bad charset.
            if (!decodificador.hasError() && texto.isValidUtf16())
                return texto;
        }
    }
    return DecodificaAuto(bytes);
}

QString TValorVCard::DecodificaAuto(QByteArrayView bytes)
{
    bool ascii = true;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    // Pure ASCII decodes the same under UTF-8 and Windows-1252, so a Latin-1 conversion is enough
    // and skips both checks.
    if (ascii)
        return QString::fromLatin1(bytes);
    QString texto;
    if (TDecodificadorUtf8::Decodifica(bytes, texto))
        return texto;
    // Reached only when the bytes hold something at or above 0x80 and are not valid UTF-8.
    return TCodigoPagina::Instancia().Decodifica(bytes.constData(), int(bytes.size()));
}

QByteArray TValorVCard::DecodificaQP(QByteArrayView valor)
{
    QByteArray saida;
    saida.reserve(valor.size());
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const char c = valor.at(i);
        // An escape needs two hex digits after '=', and i + 2 < size makes sure both exist. "=G1",
        // or a '=' in the last two places, is copied as written.
        if (c == '=' && i + 2 < valor.size() && Hex(valor.at(i + 1)) >= 0 && Hex(valor.at(i + 2)) >= 0) {
            // For example, "=C3" gives 12 * 16 + 3 = 195.
            saida += char(Hex(valor.at(i + 1)) * 16 + Hex(valor.at(i + 2)));
            i += 2;
        } else { // not an escape: kept as written
            saida += c;
        }
    }
    return saida;
}

QByteArrayView TValorVCard::SemSequenciaIncompleta(QByteArrayView bytes)
{
    qsizetype i = bytes.size();
    int continuacao = 0;
    // Walks back over at most three continuation bytes (10xxxxxx) at the end.
    while (i > 0 && continuacao < 3 && (static_cast<unsigned char>(bytes.at(i - 1)) & 0xC0) == 0x80) {
        --i;
        ++continuacao;
    }
    // The value is empty or made only of continuation bytes, so there is no lead byte to judge.
    if (i == 0)
        return bytes;
    const auto inicio = static_cast<unsigned char>(bytes.at(i - 1));
    // The length comes from the lead byte's high bits. An ASCII or stray continuation byte counts
    // as 1, so it is never cut.
    const int tamanho = inicio >= 0xF0 ? 4 : inicio >= 0xE0 ? 3 : inicio >= 0xC0 ? 2 : 1;
    // For example, a value ending E3 81 has one continuation and a lead that needs three bytes: 1
    // + 1 < 3, so both bytes go. A value ending E3 81 82 is whole and is kept.
    if (tamanho > 1 && continuacao + 1 < tamanho)
        return bytes.first(i - 1);
    return bytes;
}

TValorVCard::TPartes TValorVCard::Divide(QStringView valor, QChar separador)
{
    TPartes partes;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const QChar c = valor.at(i);
        // A backslash skips the character after it, so "a\;b;c" splits into "a\;b" and "c".
        if (c == u'\\')
            ++i;
        else if (c == separador) {
            partes.append(valor.sliced(inicio, i - inicio));
            inicio = i + 1;
        }
    }
    // The last piece is always added, so "" gives one empty piece and "a;" gives "a" and "".
    partes.append(valor.sliced(inicio));
    return partes;
}

QString TValorVCard::DesescapaTrecho(QStringView valor)
{
    if (!valor.contains(u'\\'))
        return valor.toString();
    // Each escape reads two characters and writes one or two, so the output fits; it is cut to the
    // written length at the end.
    QString saida(valor.size(), Qt::Uninitialized); // never longer than the value
    QChar *d = saida.data();
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const QChar c = valor.at(i);
        // A lone backslash at the end has nothing to escape and is kept.
        if (c != u'\\' || i + 1 == valor.size()) {
            *d++ = c;
            continue;
        }
        const QChar s = valor.at(++i);
        if (s == u'n' || s == u'N')
            *d++ = u'\n';
        else if (s == u',' || s == u';' || s == u'\\' || s == u':' || s == u'"')
            *d++ = s;
        else {
            *d++ = c; // not an escape: kept as written
            *d++ = s;
        }
    }
    saida.truncate(d - saida.constData());
    return saida;
}

QStringList TValorVCard::Valores(QStringView componente, int versao)
{
    QStringList valores;
    // A version-21 value takes commas as plain text, so the component is one value.
    if (versao == 21) {
        valores << DesescapaTrecho(componente);
        return valores;
    }
    for (const QStringView v : Divide(componente, u','))
        valores << DesescapaTrecho(v);
    return valores;
}

// A plain component, the common case, without the list.
QString TValorVCard::Juntos(QStringView componente, int versao)
{
    // A plain component has no backslash and, outside version 21, no comma; it is returned as a
    // copy, with no list built.
    const bool simples = std::none_of(componente.begin(), componente.end(),
                                      [versao](QChar c) { return c == u'\\' || (c == u',' && versao != 21); });
    if (simples)
        return componente.toString();
    // For example, "Ana,Maria" outside version 21 becomes "Ana Maria".
    return Valores(componente, versao).join(u' ');
}

QString TValorVCard::Componente(const TPartes &componentes, int i, int versao)
{
    if (i >= componentes.size())
        return {};
    return Juntos(componentes.at(i), versao).trimmed();
}

QString TValorVCard::TelefoneDeUri(QString uri)
{
    uri = uri.trimmed();
    if (!uri.startsWith(QStringLiteral("tel:"), Qt::CaseInsensitive))
        return uri;
    uri.remove(0, 4);
    // Parameters follow the first ';'. Only "ext=" is used, and a later one replaces an earlier
    // one.
    const qsizetype ponto = uri.indexOf(u';');
    QString ramal;
    if (ponto >= 0) {
        for (const QString &p : uri.mid(ponto + 1).split(u';'))
            if (p.startsWith(QStringLiteral("ext="), Qt::CaseInsensitive))
                ramal = p.mid(4);
        uri.truncate(ponto);
    }
    // Percent-escapes are decoded only after the parameters are cut off.
    // "tel:+55-41-3333-4444;ext=12" gives "+55-41-3333-4444 r. 12".
    uri = QUrl::fromPercentEncoding(uri.toUtf8());
    return ramal.isEmpty() ? uri : uri + QStringLiteral(" r. ") + ramal;
}
