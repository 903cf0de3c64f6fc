#include "exchange/TTransliteradorWindows1252.h"

#include "storage/TCodigoPagina.h"
#include "storage/TShortString30.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <stdexcept>

namespace {
bool Controle(QChar c)
{
    return c.category() == QChar::Other_Control;
}

bool QuebraOuTab(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\t';
}

// Already storable as it is: no control character, nothing outside the code page.
bool Cabe(const QString &texto)
{
    const TCodigoPagina &cp = TCodigoPagina::Instancia();
    for (const QChar c : texto)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0) || !cp.PodeGuardar(c))
            return false;
    return true;
}
} // namespace

TTransliteradorWindows1252::TTransliteradorWindows1252()
{
    UErrorCode estado = U_ZERO_ERROR;
    // Any script to Latin, then Latin letters the code page lacks to their
    // plain forms; applied only to the stretches that need it.
    m_latino.reset(icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, estado));
    if (U_FAILURE(estado) || !m_latino)
        throw std::runtime_error("ICU transliterator Any-Latin; Latin-ASCII unavailable");
}

TTransliteradorWindows1252::~TTransliteradorWindows1252() = default;

QString TTransliteradorWindows1252::Latiniza(const QString &trecho) const
{
    icu::UnicodeString u(reinterpret_cast<const UChar *>(trecho.utf16()), int32_t(trecho.size()));
    m_latino->transliterate(u);
    return QString(reinterpret_cast<const QChar *>(u.getBuffer()), u.length());
}

TTransliteradorWindows1252::TResultado TTransliteradorWindows1252::Ajusta(const QString &texto) const
{
    TResultado r;
    if (Cabe(texto)) {
        r.Texto = texto;
    } else {
        const TCodigoPagina &cp = TCodigoPagina::Instancia();
        const QString nfc = texto.normalized(QString::NormalizationForm_C);
        QString saida;
        saida.reserve(nfc.size());
        QString trecho; // a stretch the code page cannot hold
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
        // What was dropped leaves no double or trailing blanks behind.
        r.Texto = r.Removido ? saida.simplified() : saida;
    }
    if (r.Texto.size() > TShortString30::Capacidade) {
        r.Texto.truncate(TShortString30::Capacidade);
        r.Cortado = true;
    }
    return r;
}
