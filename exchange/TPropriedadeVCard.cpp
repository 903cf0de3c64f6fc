// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TPropriedadeVCard.h"

#include "exchange/TValorVCard.h"

#include <algorithm>
#include <utility>

namespace {
// The six blanks of the C locale's isspace, tested directly so the result does not depend on the
// locale.
bool Branco(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A name of up to 7 bytes, upper case, packed in one number behind a 1 that
// keeps its length: one comparison per known name.
constexpr quint64 Codigo(const char *nome)
{
    // The leading 1 marks where the name starts: Codigo("FN") is ((1 << 8 | 0x46) << 8) | 0x4E, or
    // 0x1464E. Up to 7 bytes fit with the marker inside 64 bits.
    quint64 codigo = 1;
    for (; *nome; ++nome)
        codigo = codigo << 8 | quint8(*nome);
    return codigo;
}
} // namespace

TPropriedadeVCard::TTipo TPropriedadeVCard::TipoDoNome(QByteArrayView nome)
{
    // An eighth byte would push the leading 1 past bit 63. Longer names, none of them known, are
    // therefore Outra at once.
    if (nome.size() > 7)
        return TTipo::Outra;
    quint64 codigo = 1;
    // Folding to upper case while packing makes "tel", "Tel" and "TEL" all give Codigo("TEL"). An
    // empty name stays 1 and falls to Outra.
    for (const char c : nome)
        codigo = codigo << 8 | quint8(Maiuscula(c));
    switch (codigo) {
    case Codigo("N"):
        return TTipo::N;
    case Codigo("FN"):
        return TTipo::Fn;
    case Codigo("TEL"):
        return TTipo::Tel;
    case Codigo("ADR"):
        return TTipo::Adr;
    case Codigo("ORG"):
        return TTipo::Org;
    case Codigo("END"):
        return TTipo::End;
    case Codigo("NOTE"):
        return TTipo::Nota;
    case Codigo("BEGIN"):
        return TTipo::Begin;
    case Codigo("EMAIL"):
        return TTipo::Email;
    case Codigo("AGENT"):
        return TTipo::Agente;
    case Codigo("VERSION"):
        return TTipo::Versao;
    case Codigo("TITLE"):
        return TTipo::Cargo;
    default:
        return TTipo::Outra;
    }
}

// Only `texto` is folded, so `procura` must already be upper case. The first byte is compared
// before the whole slice, and the search stops where `procura` would run past the end.
bool TPropriedadeVCard::ContemSemCaixa(QByteArrayView texto, QByteArrayView procura)
{
    for (qsizetype i = 0; i + procura.size() <= texto.size(); ++i)
        if (Maiuscula(texto[i]) == procura[0] && Igual(texto.sliced(i, procura.size()), procura))
            return true;
    return false;
}

// Each '.' before the first ';' or ':' moves the start past it, so only the last group is dropped.
// "item1.TEL;TYPE=CELL:…" gives "TEL", and " FN :x" gives "FN". The max keeps the slice length
// from going below zero.
QByteArrayView TPropriedadeVCard::NomeDaLinha(QByteArrayView linha)
{
    const char *dados = linha.data();
    qsizetype inicio = 0, fim = 0;
    for (; fim < linha.size() && dados[fim] != ';' && dados[fim] != ':'; ++fim)
        if (dados[fim] == '.')
            inicio = fim + 1;
    while (fim > 0 && Branco(dados[fim - 1]))
        --fim;
    if (inicio == 0) // no group: blanks may lead the name
        while (inicio < fim && Branco(dados[inicio]))
            ++inicio;
    return linha.sliced(inicio, std::max<qsizetype>(fim - inicio, 0));
}

// The head is everything before the first ':', or the whole line when there is none. A head
// without ';' is returned empty, because only parameters can name an encoding.
QByteArrayView TPropriedadeVCard::CabecaDaLinha(QByteArrayView linha)
{
    if (linha.isEmpty())
        return {};
    const auto *doisPontos = static_cast<const char *>(std::memchr(linha.data(), ':', size_t(linha.size())));
    const QByteArrayView cabeca = doisPontos ? linha.first(doisPontos - linha.data()) : linha;
    if (!Tem(cabeca, ';'))
        return {}; // no parameters, so no encoding
    return cabeca;
}

bool TPropriedadeVCard::QuotedPrintable(QByteArrayView cabeca)
{
    return ContemSemCaixa(cabeca, "QUOTED-PRINTABLE");
}

// "ENCODING=B" also matches "ENCODING=b" through the folding, as well as any longer value that
// starts with B.
bool TPropriedadeVCard::Base64(QByteArrayView cabeca)
{
    return ContemSemCaixa(cabeca, "BASE64") || ContemSemCaixa(cabeca, "ENCODING=B");
}

// Only nameless 2.1 values and TYPE parameters are searched. Each comma-separated piece is trimmed
// and compared without case. The `<=` bound makes the last piece count too: "HOME,CELL" checks
// "HOME", then "CELL".
bool TPropriedadeVCard::TemTipo(QByteArrayView tipo) const
{
    for (const auto &[nome, valor] : Parametros) {
        if (!nome.isEmpty() && !Igual(nome, "TYPE"))
            continue;
        for (qsizetype inicio = 0; inicio <= valor.size();) {
            qsizetype fim = valor.indexOf(',', inicio);
            if (fim < 0)
                fim = valor.size();
            if (valor.sliced(inicio, fim - inicio).trimmed().compare(tipo, Qt::CaseInsensitive) == 0)
                return true;
            inicio = fim + 1;
        }
    }
    return false;
}

// The first parameter whose name matches without case wins. When there is none, the view is null,
// which Igual treats as empty.
QByteArrayView TPropriedadeVCard::Parametro(QByteArrayView nome) const
{
    for (const auto &[n, valor] : Parametros)
        if (Igual(n, nome))
            return valor;
    return {};
}

// Quoted-printable is recognised both as ENCODING=QUOTED-PRINTABLE and as a bare value, since
// TemTipo also reads nameless parameters. CHARSET is passed empty when it is absent.
QString TPropriedadeVCard::Texto() const
{
    if (Parametros.isEmpty() && !Cortada) // the common case: the value as it is
        return TValorVCard::DecodificaAuto(Valor);
    const bool qp = Igual(Parametro("ENCODING"), "QUOTED-PRINTABLE") || TemTipo("QUOTED-PRINTABLE");
    return TValorVCard::Texto(Valor, qp, Parametro("CHARSET"), Cortada);
}

bool TPropriedadeVCard::Quebra(QByteArrayView linha, std::optional<TTipo> tipo)
{
    // Parameters end at the first ':' outside quotes: the first ':' when no
    // quote comes before it.
    const auto *primeiro = linha.isEmpty()
                               ? nullptr
                               : static_cast<const char *>(std::memchr(linha.data(), ':', size_t(linha.size())));
    // A line without ':' returns here before Valor, Parametros or Tipo are touched.
    if (!primeiro)
        return false;
    qsizetype doisPontos = primeiro - linha.data();
    bool aspas = false;
    // A quote before the first ':' means that ':' may sit inside quotes, as in LABEL="a:b":v. The
    // whole line is then scanned for the first ':' outside quotes. Unbalanced quotes find none and
    // give false.
    if (Tem(linha.first(doisPontos), '"')) {
        doisPontos = -1;
        for (qsizetype i = 0; i < linha.size(); ++i) {
            const char c = linha.at(i);
            if (c == '"')
                aspas = !aspas;
            else if (c == ':' && !aspas) {
                doisPontos = i;
                break;
            }
        }
        if (doisPontos < 0)
            return false;
    }
    // Valor keeps any further ':' after the separator.
    Valor = linha.sliced(doisPontos + 1);
    Parametros.clear();
    // Quotes are dropped from a copy of the head; room for all of it, so
    // that the views into it stay put.
    const bool comAspas = Tem(linha.first(doisPontos), '"');
    if (comAspas) {
        // resize(0) keeps the capacity from the previous line, so a reused property seldom
        // allocates.
        Cabeca.resize(0);
        Cabeca.reserve(doisPontos + 1);
    }
    // The name and each parameter, split at the ';' outside quotes.
    aspas = false;
    qsizetype inicio = 0;
    bool nome = true;
    // `i` runs up to the ':' itself, so the last part is closed there even without a ';'.
    // "TEL;TYPE=CELL;PREF:1" gives "TEL", "TYPE=CELL" and "PREF".
    for (qsizetype i = 0; i <= doisPontos; ++i) {
        const char c = linha.at(i);
        if (c == '"')
            aspas = !aspas;
        if ((c != ';' || aspas) && i < doisPontos)
            continue;
        QByteArrayView parte = linha.sliced(inicio, i - inicio);
        inicio = i + 1;
        // The part is copied without its quotes to the end of Cabeca and viewed there. The reserve
        // above keeps earlier views valid.
        if (comAspas) {
            const qsizetype comeco = Cabeca.size();
            for (const char b : parte)
                if (b != '"')
                    Cabeca.append(b);
            parte = QByteArrayView(Cabeca).sliced(comeco);
        }
        // The first part is the name. The caller's `tipo` is taken only when the head had no
        // quotes; otherwise the type is read from the unquoted name.
        if (std::exchange(nome, false)) {
            Tipo = tipo && !comAspas ? *tipo : TipoDoNome(NomeDaLinha(parte));
            continue;
        }
        // A part without '=' is a bare 2.1 value such as "CELL", stored with an empty name.
        // Otherwise the split is at the first '=', so "X=a=b" gives X and "a=b".
        const qsizetype igual = parte.indexOf('=');
        if (igual < 0)
            Parametros.append({QByteArrayView(), parte.trimmed()});
        else
            Parametros.append({parte.first(igual).trimmed(), parte.sliced(igual + 1).trimmed()});
    }
    return true;
}
