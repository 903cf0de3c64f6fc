// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/TDobraPrimaria.h"

#include "base/TCodigoPagina.h"

#include <QLocale>
#include <algorithm>
#include <stdexcept>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>

namespace {

// The user's locale as ICU names it, or empty for the root collation when the system runs in the C
// locale. Qt's BCP 47 name has dashes where ICU's names have underscores, so "pt-BR" becomes
// "pt_BR".
QByteArray LocaleDoUsuario()
{
    const QLocale sistema = QLocale::system();
    if (sistema.language() == QLocale::C)
        return {};
    return sistema.bcp47Name().replace(u'-', u'_').toLatin1();
}

// ICU's legacy collation elements: the primary weight in the high 16 bits;
// a weight too long for them goes on in a continuation element, marked by
// both top bits of its low byte.
constexpr uint32_t MarcaContinuacao = 0xC0;

// Both bits must be set: an element whose low byte has only one of them is no continuation.
bool EhContinuacao(int32_t elemento)
{
    return (uint32_t(elemento) & MarcaContinuacao) == MarcaContinuacao;
}

} // namespace

const TDobraPrimaria &TDobraPrimaria::Instancia()
{
    // Built on the first call, once even when first calls run concurrently. If the constructor
    // throws, the exception reaches the caller, and the next call tries to build it again.
    static const TDobraPrimaria instancia(LocaleDoUsuario());
    return instancia;
}

void TDobraPrimaria::FechaColacao::operator()(UCollator *colacao) const
{
    ucol_close(colacao);
}

TDobraPrimaria::TDobraPrimaria(const QByteArray &localeIcu)
{
    UErrorCode estado = U_ZERO_ERROR;
    // A locale that ICU cannot open falls back to the root collation ("") before giving up.
    m_colacao.reset(ucol_open(localeIcu.constData(), &estado));
    if (U_FAILURE(estado) || !m_colacao) {
        estado = U_ZERO_ERROR;
        m_colacao.reset(ucol_open("", &estado));
    }
    if (U_FAILURE(estado) || !m_colacao)
        throw std::runtime_error("ICU has no collation data");
    // With normalization on, a decomposed accent weighs as the composed one does. Primary strength
    // drops case and accent differences from the weights.
    ucol_setAttribute(m_colacao.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &estado);
    ucol_setAttribute(m_colacao.get(), UCOL_STRENGTH, UCOL_PRIMARY, &estado);
    // Spaces and punctuation keep their weight: "d'Ávila" is not "dávila".
    ucol_setAttribute(m_colacao.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &estado);

    const TCodigoPagina &codigo = TCodigoPagina::Instancia();
    // Each byte's weights are kept for a second pass. A unit is an index into the sorted table, so
    // no unit can be given until every byte has been weighed.
    std::array<std::vector<uint32_t>, 256> pesosDoByte;
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        pesosDoByte[size_t(b)] = Pesos(codigo.Decodifica(&byte, 1));
        m_pesos.insert(m_pesos.end(), pesosDoByte[size_t(b)].begin(), pesosDoByte[size_t(b)].end());
    }
    // Sorted and deduplicated so that Unidade can binary-search the table. At most 255 weights
    // fit, because unit 0 means "no weight": the 255th weight gets unit 255.
    std::sort(m_pesos.begin(), m_pesos.end());
    m_pesos.erase(std::unique(m_pesos.begin(), m_pesos.end()), m_pesos.end());
    if (m_pesos.size() > 255)
        throw std::runtime_error("collation has more than 255 primary weights in the code page");

    for (int b = 0; b < 256; ++b) {
        const std::vector<uint32_t> &pesos = pesosDoByte[size_t(b)];
        // Dobra's array holds only MaximoUnidades units.
        if (pesos.size() > size_t(MaximoUnidades))
            throw std::runtime_error("a code-page byte folds to too many collation elements");
        Dobra &dobra = m_doByte[size_t(b)];
        dobra.tamanho = uint8_t(pesos.size());
        for (size_t i = 0; i < pesos.size(); ++i)
            dobra.unidades[i] = Unidade(pesos[i]);
    }
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        // The letter and punctuation flags come from the decoded character, not from its fold.
        const QChar c = codigo.Decodifica(&byte, 1).at(0);
        m_letra[size_t(b)] = c.isLetter();
        m_pontuacao[size_t(b)] = c.isPunct();
    }
    // Only a digit byte that folds to exactly one unit marks that unit as a digit; for any other
    // digit, EhDigito gives false.
    for (char digito = '0'; digito <= '9'; ++digito) {
        const Dobra &dobra = m_doByte[uint8_t(digito)];
        if (dobra.tamanho == 1)
            m_digito[dobra.unidades[0]] = true;
    }
}

TDobraPrimaria::~TDobraPrimaria() = default;

std::vector<uint32_t> TDobraPrimaria::Pesos(const QString &texto) const
{
    std::vector<uint32_t> pesos;
    UErrorCode estado = U_ZERO_ERROR;
    UCollationElements *elementos = ucol_openElements(m_colacao.get(), reinterpret_cast<const UChar *>(texto.utf16()),
                                                      int32_t(texto.size()), &estado);
    if (U_FAILURE(estado))
        throw std::runtime_error("ICU cannot walk a text's collation elements");
    // The loop stops at the text's end or at the first ICU error; on an error, the weights
    // gathered so far are returned.
    for (int32_t e = ucol_next(elementos, &estado); e != UCOL_NULLORDER && U_SUCCESS(estado);
         e = ucol_next(elementos, &estado)) {
        // Masking leaves the low 16 bits at 0. Setting bit 0 on a continuation keeps it apart from
        // a first element with the same high bits.
        const uint32_t primario = uint32_t(e) & 0xFFFF0000u;
        if (primario != 0) // weight 0: ignorable at this strength (an accent, a control)
            pesos.push_back(primario | (EhContinuacao(e) ? 1u : 0u));
    }
    ucol_closeElements(elementos);
    return pesos;
}

uint8_t TDobraPrimaria::Unidade(uint32_t peso) const
{
    // The weight at index 0 gets unit 1, and the weight at index 254 gets unit 255.
    const auto it = std::lower_bound(m_pesos.begin(), m_pesos.end(), peso);
    if (it == m_pesos.end() || *it != peso)
        return 0;
    return uint8_t(it - m_pesos.begin() + 1);
}

std::optional<std::vector<uint8_t>> TDobraPrimaria::DobraConsulta(const QString &texto) const
{
    const TCodigoPagina &codigo = TCodigoPagina::Instancia();
    std::vector<uint8_t> unidades;
    // Composed first, so that "e" typed with a combining accent is "é".
    const QString composto = texto.normalized(QString::NormalizationForm_C);
    for (qsizetype i = 0; i < composto.size();) {
        // A surrogate pair is taken as one character; a high surrogate in last place is taken
        // alone.
        const qsizetype tamanho = composto.at(i).isHighSurrogate() && i + 1 < composto.size() ? 2 : 1;
        const QString caractere = composto.mid(i, tamanho);
        i += tamanho;
        // A character the code page holds is folded through its byte's table entry, just as that
        // byte is in a card, so a typed text and a card's text agree.
        if (tamanho == 1 && codigo.PodeGuardar(caractere.at(0))) {
            const Dobra &dobra = m_doByte[uint8_t(codigo.Codifica(caractere).at(0))];
            unidades.insert(unidades.end(), dobra.unidades.begin(), dobra.unidades.begin() + dobra.tamanho);
            continue;
        }
        // Any other character is weighed by ICU on its own. A weight with no unit means that no
        // byte of a card folds to it, so the whole text fails.
        for (const uint32_t peso : Pesos(caractere)) {
            const uint8_t u = Unidade(peso);
            if (u == 0)
                return std::nullopt;
            unidades.push_back(u);
        }
    }
    return unidades;
}
