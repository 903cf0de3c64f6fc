// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TFormatoTroca.h"

#include "exchange/TEntradaUtf16.h"
#include "exchange/TPropriedadeVCard.h"

#include <QIODevice>
#include <QStringDecoder>
#include <algorithm>
#include <array>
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

using TTipo = TPropriedadeVCard::TTipo;
using P = TPropriedadeVCard;

bool NomeVCard(QByteArrayView nome)
{
    return !nome.isEmpty() && std::all_of(nome.begin(), nome.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

// Names that only a vCard starts a line with, beyond those a card reads.
bool SoDeVCard(QByteArrayView nome)
{
    static constexpr std::array nomes{"PRODID", "UID",      "REV",         "TITLE", "ROLE",       "URL",
                                      "BDAY",   "NICKNAME", "LABEL",       "PHOTO", "CATEGORIES", "KIND",
                                      "IMPP",   "CLASS",    "SORT-STRING", "X-"};
    return std::any_of(nomes.begin(), nomes.end(), [&](const char *n) {
        const QByteArrayView v(n);
        return v.endsWith('-') ? nome.size() > v.size() && P::Igual(nome.first(v.size()), v) : P::Igual(nome, v);
    });
}

// What a line reads as: a vCard property, with or without a group ("home."),
// names in any case; BEGIN and END only of a VCARD. Nothing else is one.
std::optional<TTipo> PropriedadeVCard(QByteArrayView linha)
{
    linha = linha.trimmed();
    const qsizetype doisPontos = linha.indexOf(':');
    if (doisPontos <= 0)
        return std::nullopt;
    const qsizetype pontoEVirgula = linha.first(doisPontos).indexOf(';');
    const QByteArrayView cabeca = linha.first(pontoEVirgula < 0 ? doisPontos : pontoEVirgula);
    const qsizetype ponto = cabeca.lastIndexOf('.');
    const QByteArrayView nome = cabeca.sliced(ponto + 1);
    if ((ponto >= 0 && !NomeVCard(cabeca.first(ponto))) || !NomeVCard(nome))
        return std::nullopt;
    const TTipo tipo = P::TipoDoNome(nome);
    if (tipo == TTipo::Begin || tipo == TTipo::End)
        return P::Igual(linha.sliced(doisPontos + 1).trimmed(), "VCARD") ? std::optional(tipo) : std::nullopt;
    if (tipo == TTipo::Outra && !SoDeVCard(nome))
        return std::nullopt;
    return tipo;
}

// A BEGIN:VCARD line makes a vCard; so do vCard lines whose BEGIN was lost
// (the first two lines, or the first line and an END:VCARD), so that the
// vCard reader, not the CSV one, says what is wrong with them.
bool LinhasVCard(const QByteArray &texto)
{
    bool end = false;
    std::array<bool, 2> propriedade{}; // of the first two lines
    int linhas = 0;
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        qsizetype fim = inicio;
        while (fim < texto.size() && texto.at(fim) != '\n' && texto.at(fim) != '\r')
            ++fim;
        const QByteArrayView linha = QByteArrayView(texto).sliced(inicio, fim - inicio);
        inicio = fim + 1;
        const std::optional<TTipo> tipo = PropriedadeVCard(linha);
        if (tipo == TTipo::Begin)
            return true;
        end = end || tipo == TTipo::End;
        // Blank lines and folds are neither of the first two lines.
        if (linha.trimmed().isEmpty() || linha.at(0) == ' ' || linha.at(0) == '\t')
            continue;
        if (linhas < 2)
            propriedade[size_t(linhas++)] = tipo.has_value();
    }
    return propriedade[0] && (propriedade[1] || end);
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
    if (bom16 || !LinhasVCard(texto))
        if (const auto utf16 = Utf16(inicio)) {
            QStringDecoder decodificador(*utf16);
            texto = QString(decodificador.decode(inicio)).toUtf8();
            decodificado = std::make_shared<TEntradaUtf16>(dispositivo, *utf16);
        }
    if (texto.trimmed().isEmpty())
        return {std::nullopt, QStringLiteral("O arquivo está vazio"), {}};
    if (LinhasVCard(texto))
        return {VCard, {}, decodificado};
    if (Binario(texto))
        return {std::nullopt, QStringLiteral("O arquivo não é um arquivo de contatos (vCard ou CSV)"), {}};
    return {Csv, {}, decodificado};
}
