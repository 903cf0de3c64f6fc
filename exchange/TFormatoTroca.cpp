// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TFormatoTroca.h"

#include "exchange/TEntradaUtf16.h"

#include <QIODevice>
#include <QStringDecoder>
#include <optional>

namespace {
constexpr qsizetype TamanhoAmostra = 4096;

// UTF-16 by its byte-order mark, or by text whose every other byte is zero
// (the high byte of Latin characters).
std::optional<QStringConverter::Encoding> Utf16(const QByteArray &inicio)
{
    if (inicio.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (inicio.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    qsizetype pares = inicio.size() / 2, zeroImpar = 0, zeroPar = 0;
    for (qsizetype i = 0; i + 1 < inicio.size(); i += 2) {
        const bool par = inicio.at(i) == 0, impar = inicio.at(i + 1) == 0;
        zeroPar += par && !impar;
        zeroImpar += impar && !par;
    }
    if (pares < 2)
        return std::nullopt;
    if (zeroImpar * 2 >= pares && zeroPar * 10 < pares)
        return QStringConverter::Utf16LE;
    if (zeroPar * 2 >= pares && zeroImpar * 10 < pares)
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

bool LinhaBeginVCard(const QByteArray &texto)
{
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        qsizetype fim = inicio;
        while (fim < texto.size() && texto.at(fim) != '\n' && texto.at(fim) != '\r')
            ++fim;
        if (texto.mid(inicio, fim - inicio).trimmed().toUpper() == "BEGIN:VCARD")
            return true;
        inicio = fim + 1;
    }
    return false;
}

// Bytes no text holds: NUL and the controls other than tab, line breaks,
// form feed and the old end-of-file mark.
bool Binario(const QByteArray &texto)
{
    const qsizetype fimCabecalho = texto.indexOf('\n');
    if (texto.left(fimCabecalho < 0 ? texto.size() : fimCabecalho).contains('\0'))
        return true; // no header of a table holds a NUL
    qsizetype controles = 0;
    for (const char c : texto) {
        const auto b = static_cast<unsigned char>(c);
        controles += b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1A;
    }
    return controles * 10 > texto.size();
}
} // namespace

TFormatoTroca::TDeteccao TFormatoTroca::Detecta(QIODevice *dispositivo)
{
    const QByteArray inicio = dispositivo->peek(TamanhoAmostra);
    if (inicio.isEmpty())
        return {std::nullopt, QStringLiteral("O arquivo está vazio"), {}};
    QByteArray texto = inicio;
    if (texto.startsWith("\xEF\xBB\xBF"))
        texto.remove(0, 3);
    // A vCard line in 8-bit text comes first, so that the zero bytes of a
    // 2.1 photo are never taken for UTF-16.
    std::shared_ptr<QIODevice> decodificado;
    const bool bom16 = inicio.startsWith("\xFF\xFE") || inicio.startsWith("\xFE\xFF");
    if (bom16 || !LinhaBeginVCard(texto))
        if (const auto utf16 = Utf16(inicio)) {
            QStringDecoder decodificador(*utf16);
            texto = QString(decodificador.decode(inicio)).toUtf8();
            decodificado = std::make_shared<TEntradaUtf16>(dispositivo, *utf16);
        }
    if (texto.trimmed().isEmpty())
        return {std::nullopt, QStringLiteral("O arquivo está vazio"), {}};
    if (LinhaBeginVCard(texto))
        return {VCard, {}, decodificado};
    if (Binario(texto))
        return {std::nullopt, QStringLiteral("O arquivo não é um arquivo de contatos (vCard ou CSV)"), {}};
    return {Csv, {}, decodificado};
}
