// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TTransliteradorWindows1252.h"

#include "base/TCodigoPagina.h"
#include "storage/TShortString30.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <algorithm>
#include <stdexcept>

namespace {
// Characters taken from the text at a time, well over what fills a field.
constexpr qsizetype TamanhoBloco = 64;
// Stretches remembered with their Latin forms.
constexpr qsizetype MaximoFeitos = 4096;

bool Controle(QChar c)
{
    return c.category() == QChar::Other_Control;
}

bool QuebraOuTab(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\t';
}

enum class TForma {
    Cabe,       // storable as it is: no control character, nothing outside the code page
    ComQuebras, // the same but for line breaks and tabs
    Outra
};

TForma FormaDe(const QString &texto)
{
    const TCodigoPagina &cp = TCodigoPagina::Instancia();
    TForma forma = TForma::Cabe;
    for (const QChar c : texto) {
        if (QuebraOuTab(c))
            forma = TForma::ComQuebras;
        else if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0) || !cp.PodeGuardar(c))
            return TForma::Outra;
    }
    return forma;
}

// The start of `texto` with its blanks collapsed, long enough to fill a
// field and to tell whether it was cut: a note of megabytes is not copied.
QString InicioSimplificado(const QString &texto)
{
    for (qsizetype n = 4 * TShortString30::Capacidade;; n *= 2) {
        if (n >= texto.size())
            return texto.simplified();
        QString inicio = QStringView(texto).first(n).toString().simplified();
        if (inicio.size() > TShortString30::Capacidade)
            return inicio;
    }
}
} // namespace

TTransliteradorWindows1252::TTransliteradorWindows1252() = default;
TTransliteradorWindows1252::~TTransliteradorWindows1252() = default;

QString TTransliteradorWindows1252::Latiniza(const QString &trecho) const
{
    if (!m_latino) {
        UErrorCode estado = U_ZERO_ERROR;
        // Any script to Latin, then Latin letters the code page lacks to
        // their plain forms; applied only to the stretches that need it.
        m_latino.reset(icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, estado));
        if (U_FAILURE(estado) || !m_latino)
            throw std::runtime_error("ICU transliterator Any-Latin; Latin-ASCII unavailable");
    }
    // Names repeat their few foreign letters ("ł", "ễ"), and each call
    // into the transliterator costs more than fitting a whole card.
    if (const auto feito = m_feitos.constFind(trecho); feito != m_feitos.cend())
        return *feito;
    icu::UnicodeString u(reinterpret_cast<const UChar *>(trecho.utf16()), int32_t(trecho.size()));
    m_latino->transliterate(u);
    const QString latino(reinterpret_cast<const QChar *>(u.getBuffer()), u.length());
    if (m_feitos.size() >= MaximoFeitos)
        m_feitos.clear();
    m_feitos.insert(trecho, latino);
    return latino;
}

TTransliteradorWindows1252::TResultado TTransliteradorWindows1252::Ajusta(const QString &texto) const
{
    TResultado r;
    const TForma forma = FormaDe(texto);
    if (forma == TForma::Cabe) {
        r.Texto = texto;
    } else if (forma == TForma::ComQuebras) {
        // What the general way below gives such a text, without its copies:
        // breaks and tabs part words, blanks collapse.
        r.Texto = InicioSimplificado(texto);
        r.Removido = true;
    } else {
        const TCodigoPagina &cp = TCodigoPagina::Instancia();
        QString saida;
        QString trecho;      // a stretch the code page cannot hold
        bool espaco = false; // a line break waits to part the next word
        const auto poe = [&](QChar c) {
            if (espaco && !saida.isEmpty() && !saida.endsWith(u' ') && c != u' ')
                saida += u' ';
            espaco = false;
            saida += c;
        };
        const auto fechaTrecho = [&] {
            if (trecho.isEmpty())
                return;
            const QString latino = Latiniza(trecho);
            bool algum = false;
            for (const QChar c : latino) {
                if (cp.PodeGuardar(c) && !Controle(c)) {
                    poe(c);
                    algum = true;
                } else {
                    r.Removido = true;
                }
            }
            r.Transliterado = r.Transliterado || algum;
            trecho.clear();
        };
        const auto resultado = [&] { return r.Removido ? saida.simplified() : saida; };
        // The text is taken a block at a time and only until the field is
        // full: the transliterator's cost grows faster than its input, and
        // a note of megabytes would otherwise hold the import for minutes.
        // A block never ends before a combining mark, so that it normalizes
        // as the whole text would.
        qsizetype inicio = 0;
        while (inicio < texto.size() && resultado().size() <= TShortString30::Capacidade) {
            qsizetype fim = std::min(texto.size(), inicio + TamanhoBloco);
            while (fim < texto.size() && (texto.at(fim).isLowSurrogate() || texto.at(fim).isMark()))
                ++fim;
            const QString nfc =
                QStringView(texto).sliced(inicio, fim - inicio).toString().normalized(QString::NormalizationForm_C);
            for (const QChar c : nfc) {
                if (QuebraOuTab(c) || Controle(c)) {
                    fechaTrecho();
                    r.Removido = true;
                    // A line break inside an address or a note still parts words.
                    espaco = espaco || QuebraOuTab(c);
                } else if (cp.PodeGuardar(c)) {
                    fechaTrecho();
                    poe(c);
                } else {
                    trecho += c;
                }
            }
            fechaTrecho();
            inicio = fim;
        }
        // What was dropped leaves no double or trailing blanks behind.
        r.Texto = resultado();
    }
    if (r.Texto.size() > TShortString30::Capacidade) {
        r.Texto.truncate(TShortString30::Capacidade);
        r.Cortado = true;
    }
    return r;
}
