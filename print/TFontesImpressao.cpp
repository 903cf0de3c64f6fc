// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TFontesImpressao.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>

namespace {

// Compared case-insensitively with the requested name in FonteQt. A missing family of this name is
// the only case that sets the `simbolos` flag.
const QString FonteSimbolos = QStringLiteral("Wingdings");
// Used as the family only when the symbol font is missing. FonteQt then also sets the flag, which
// makes TextoVisivel remap the text's characters.
const QString FonteSubstitutaSimbolos = QStringLiteral("DejaVu Sans");

// Metric twins of the usual office fonts, for systems that lack them.
QString Gemea(const QString &nome)
{
    // Keys are lower case because Gemea lowercases the request before the lookup.
    static const QHash<QString, QString> gemeas{
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    // A name not in the table gives an empty string, which FonteQt reads as "no twin". For
    // example, "ARIAL" gives "Liberation Sans".
    return gemeas.value(nome.toLower());
}

// The few symbol-font characters with a Unicode equivalent.
QChar SimboloUnicode(QChar c)
{
    // Any character not listed comes back unchanged, so ordinary letters still print as themselves
    // in the substitute font.
    switch (c.unicode()) {
    case '(':
        return QChar(0x260E); // telephone
    case ')':
        return QChar(0x2706); // telephone location sign
    case '*':
        return QChar(0x2709); // envelope
    case 'J':
        return QChar(0x263A); // smiling face
    case 'L':
        return QChar(0x2639); // frowning face
    case 0xFC:
        return QChar(0x2713); // check mark
    default:
        return c;
    }
}

bool FamiliaInstalada(const QString &familia)
{
    // The installed families are read once, on the first call, and kept for the rest of the
    // process; fonts installed after that are not seen.
    static const QStringList familias = QFontDatabase::families();
    return familias.contains(familia, Qt::CaseInsensitive);
}

} // namespace

QFont TFontesImpressao::FonteQt(const QString &nome, std::uint16_t tamanho, TFontStyles estilo, bool &simbolos)
{
    QFont fonte;
    simbolos = false;
    // The symbol case is tested first, so a missing symbol font never reaches the twin lookup.
    if (nome.compare(FonteSimbolos, Qt::CaseInsensitive) == 0 && !FamiliaInstalada(FonteSimbolos)) {
        fonte.setFamily(FonteSubstitutaSimbolos);
        simbolos = true;
    } else if (const QString gemea = Gemea(nome); !gemea.isEmpty() && !FamiliaInstalada(nome)) {
        fonte.setFamilies({nome, gemea});
    } else {
        fonte.setFamily(nome);
    }
    // A size of 0 asks for the device's smallest sensible font.
    fonte.setPointSize(std::max<int>(1, tamanho));
    // Each style bit is applied separately, so any combination of bold, italic, underline and
    // strike-out is kept.
    fonte.setBold(estilo.Tem(TFontStyle::Bold));
    fonte.setItalic(estilo.Tem(TFontStyle::Italic));
    fonte.setUnderline(estilo.Tem(TFontStyle::Underline));
    fonte.setStrikeOut(estilo.Tem(TFontStyle::StrikeOut));
    return fonte;
}

const TFontesImpressao::TFonte &TFontesImpressao::Resolve(const QString &nome, std::uint16_t tamanho,
                                                          TFontStyles estilo, const QPaintDevice &dispositivo,
                                                          int resolucao)
{
    // The name, size, style bits and resolution are joined with a separator character, so each
    // different request or resolution gets its own cache entry.
    const QString chave =
        QStringLiteral("%1\x1f%2\x1f%3\x1f%4").arg(nome).arg(tamanho).arg(estilo.Bits()).arg(resolucao);
    auto encontrada = m_fontes.constFind(chave);
    if (encontrada == m_fontes.constEnd()) {
        bool simbolos = false;
        const QFont fonte = FonteQt(nome, tamanho, estilo, simbolos);
        // The metrics are measured against the device, so widths match its resolution. The
        // shared_ptr keeps each TFonte at a fixed address when the hash grows, so references
        // already returned stay valid.
        auto resolvida = std::make_shared<TFonte>(TFonte{fonte, QFontMetrics(fonte, &dispositivo), simbolos});
        encontrada = m_fontes.insert(chave, std::move(resolvida));
    }
    // The reference lives as long as this object, because entries are never removed.
    return *encontrada.value();
}

QString TFontesImpressao::TextoVisivel(const QString &texto, bool simbolos)
{
    // A real font draws the text exactly as given.
    if (!simbolos)
        return texto;
    QString visivel = texto;
    for (QChar &c : visivel)
        c = SimboloUnicode(c);
    return visivel;
}
