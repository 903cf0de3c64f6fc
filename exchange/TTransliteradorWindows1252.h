// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <memory>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Transliterator;
U_NAMESPACE_END

// Fits any text into a card field: what the Windows-1252 code page cannot
// hold takes its closest Latin form through ICU ("Łukasz" -> "Lukasz",
// Cyrillic, Greek, Korean, Chinese romanized), never a "?"; control
// characters and characters with no Latin form (emoji) are dropped; line
// breaks and tabs become a space; the result is cut to 30 characters. Of a
// long text only the start that fills the field is read, so the cost does
// not grow with the text.
class TTransliteradorWindows1252
{
public:
    struct TResultado
    {
        QString Texto;
        bool Transliterado = false;
        bool Removido = false; // something dropped or a control turned into a space
        bool Cortado = false;
        bool Mudou() const { return Transliterado || Removido || Cortado; }
    };

    TTransliteradorWindows1252();
    ~TTransliteradorWindows1252();
    TTransliteradorWindows1252(const TTransliteradorWindows1252 &) = delete;
    TTransliteradorWindows1252 &operator=(const TTransliteradorWindows1252 &) = delete;

    TResultado Ajusta(const QString &texto) const;

private:
    QString Latiniza(const QString &trecho) const;

    // Built on first use: building it takes longer than fitting thousands
    // of texts that the code page already holds.
    mutable std::unique_ptr<icu::Transliterator> m_latino;
    mutable QHash<QString, QString> m_feitos;
};
