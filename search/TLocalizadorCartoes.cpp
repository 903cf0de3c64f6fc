// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/TLocalizadorCartoes.h"

#include "search/CasamentoCampo.h"
#include "search/EscolhaAncora.h"
#include "storage/TCartao.h"

#include <QIODevice>
#include <QStringList>
#include <algorithm>
#include <memory>

namespace {
constexpr int R = TCartao::TamanhoRegistro;
constexpr int InicioCampos = TCartao::OffsetCampos;
constexpr int TamanhoCampo = TCartao::TamanhoCampo;
constexpr int FimCampos = TCartao::OffsetExcluido;
// Small enough to stay in the processor's cache between the copy from
// the system and the scan; large enough that system calls do not count.
constexpr qint64 BytesPorBloco = 256 * 1024;
// At most this many of the first block's bytes are handed to EscolheAncora for choosing the
// anchor.
constexpr qint64 BytesAmostra = 256 * 1024;
} // namespace

TLocalizadorCartoes::TLocalizadorCartoes(const QString &texto, const TDobraPrimaria &dobra)
    : m_dobra(dobra), m_consulta(texto, dobra), m_registrosPorBloco(BytesPorBloco / R)
{
    // A telephone number leaves m_palavras empty, so the whole text is searched as one.
    if (!m_consulta.Digitos().empty())
        return; // a telephone number's groups are one number
    // simplified() collapses runs of whitespace, so "joao   goncalves" gives two words.
    QStringList palavras = texto.simplified().split(u' ', Qt::SkipEmptyParts);
    // A dash or a comma between words is no word to find.
    palavras.removeIf([](const QString &p) {
        return std::none_of(p.begin(), p.end(), [](QChar c) { return c.isLetterOrNumber(); });
    });
    // A single word is searched as the whole text, through m_consulta.
    if (palavras.size() < 2)
        return;
    for (const QString &palavra : palavras)
        m_palavras.emplace_back(palavra, dobra);
    // The longest folds to the most pairs, among which the rarest is likely rarer.
    m_ancora = size_t(
        std::max_element(m_palavras.begin(), m_palavras.end(),
                         [](const auto &a, const auto &b) { return a.Unidades().size() < b.Unidades().size(); })
        - m_palavras.begin());
}

// With several words, every word must be findable, since a match needs all of them. One word with
// a letter the code page lacks makes the whole search fail at once.
bool TLocalizadorCartoes::PodeAchar() const
{
    if (m_palavras.empty())
        return m_consulta.PodeAchar();
    return std::all_of(m_palavras.begin(), m_palavras.end(), [](const auto &p) { return p.PodeAchar(); });
}

// Each word other than the anchor is looked for in each field in turn. Only the field's stored
// length is read, clamped to its capacity, and one missing word rejects the card.
bool TLocalizadorCartoes::TemAsOutrasPalavras(const char *registro) const
{
    const auto *cartao = reinterpret_cast<const uint8_t *>(registro);
    for (size_t i = 0; i < m_palavras.size(); ++i) {
        if (i == m_ancora)
            continue;
        bool achada = false;
        for (int campo = 0; campo < TCartao::NumeroCampos && !achada; ++campo) {
            const uint8_t *inicio = cartao + TCartao::OffsetCampo(campo);
            const int tamanho = std::min<int>(inicio[0], TShortString30::Capacidade);
            achada = CampoContemTexto(m_dobra, m_palavras[i], std::span<const uint8_t>(inicio + 1, size_t(tamanho)));
        }
        if (!achada)
            return false;
    }
    return true;
}

TResultadoLocalizacao TLocalizadorCartoes::Localiza(const QString &caminho, qint64 inicio, Sentido sentido,
                                                    const TRelatoProgresso &relato) const
{
    const std::unique_ptr<QIODevice> arquivo = TVarreduraRegistros::Abre(caminho);
    return Localiza(*arquivo, inicio, sentido, relato);
}

TResultadoLocalizacao TLocalizadorCartoes::Localiza(QIODevice &arquivo, qint64 inicio, Sentido sentido,
                                                    const TRelatoProgresso &relato) const
{
    // A text that no card can hold gives an empty result without reading the file.
    if (!PodeAchar())
        return {};
    // The anchor is chosen on the first block read.
    TFiltroAncora ancora;
    const auto procura = [&](const char *dados, qint64 quantos) {
        // Only the first call builds the filter, from the block it gets; later blocks of this
        // Localiza reuse it. The sample is BytesAmostra or the whole block, whichever is smaller:
        // a block of 10 records gives 10 * R bytes.
        if (ancora.Vazio())
            ancora = EscolheAncora(m_dobra, Procurada(), dados, std::min<qint64>(quantos * R, BytesAmostra));
        return sentido == Sentido::Adiante ? Primeiro(dados, quantos, ancora) : Ultimo(dados, quantos, ancora);
    };
    return TVarreduraRegistros(m_registrosPorBloco).Percorre(arquivo, inicio, sentido, procura, relato);
}

qint64 TLocalizadorCartoes::Proximo(const char *dados, const char *p, const char *fim,
                                    const TFiltroAncora &ancora) const
{
    // Each place that passes the filter is mapped to its record and to its position within that
    // record.
    while ((p = ancora.Procura(p, fim)) != fim) {
        const qint64 deslocamento = p - dados;
        const qint64 registro = deslocamento / R;
        const int posicao = int(deslocamento % R);
        if (posicao < InicioCampos || posicao >= FimCampos) {
            ++p; // the number, the deleted mark, the alignment
            continue;
        }
        // Position InicioCampos + TamanhoCampo + 3 gives campo 1, dentro 3: the third text byte of
        // the second field.
        const int campo = (posicao - InicioCampos) / TamanhoCampo;
        const int dentro = (posicao - InicioCampos) % TamanhoCampo;
        const auto *inicioCampo = reinterpret_cast<const uint8_t *>(dados + registro * R + InicioCampos
                                                                    + campo * TamanhoCampo);
        if (dentro == 0) {
            ++p; // the length byte
            continue;
        }
        const int tamanho = std::min<int>(inicioCampo[0], TShortString30::Capacidade);
        const std::span<const uint8_t> texto(inicioCampo + 1, size_t(tamanho));
        // A hit at or before the field's length is in its own text. When the anchor word is found,
        // the card must still hold the other words.
        if (dentro <= tamanho && !m_palavras.empty() && CampoContemTexto(m_dobra, Procurada(), texto)) {
            if (TemAsOutrasPalavras(dados + registro * R))
                return registro;
            // Once the anchor word is in the card, the card is settled either way, so the scan
            // moves to the next record.
            p = dados + (registro + 1) * R; // the card lacks a word
            continue;
        }
        // A single text is compared in every field; the telephone reading is tried only in the
        // Telefone field.
        if (dentro <= tamanho && m_palavras.empty()
            && (CampoContemTexto(m_dobra, m_consulta, texto)
                || (campo == TCartao::cTelef && CampoContemTelefone(m_dobra, m_consulta, texto))))
            return registro;
        // The field's own text was compared whole; the rest is stale bytes.
        p = reinterpret_cast<const char *>(inicioCampo + TamanhoCampo);
    }
    return -1;
}

qint64 TLocalizadorCartoes::Primeiro(const char *dados, qint64 quantos, const TFiltroAncora &ancora) const
{
    return Proximo(dados, dados, dados + quantos * R, ancora);
}

// The scan runs forward, restarting after each matched record, and keeps the last record found.
// Each record is reported at most once.
qint64 TLocalizadorCartoes::Ultimo(const char *dados, qint64 quantos, const TFiltroAncora &ancora) const
{
    qint64 ultimo = -1;
    const char *fim = dados + quantos * R;
    for (qint64 r = Proximo(dados, dados, fim, ancora); r >= 0; r = Proximo(dados, dados + (r + 1) * R, fim, ancora))
        ultimo = r;
    return ultimo;
}
