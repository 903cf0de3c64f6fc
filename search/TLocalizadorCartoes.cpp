// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/TLocalizadorCartoes.h"

#include "search/CasamentoCampo.h"
#include "search/EscolhaAncora.h"
#include "storage/TCartao.h"

#include <QIODevice>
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
constexpr qint64 BytesAmostra = 256 * 1024;
} // namespace

TLocalizadorCartoes::TLocalizadorCartoes(const QString &texto, const TDobraPrimaria &dobra)
    : m_dobra(dobra), m_consulta(texto, dobra), m_registrosPorBloco(BytesPorBloco / R)
{}

TResultadoLocalizacao TLocalizadorCartoes::Localiza(const QString &caminho, qint64 inicio, Sentido sentido,
                                                    const TRelatoProgresso &relato) const
{
    const std::unique_ptr<QIODevice> arquivo = TVarreduraRegistros::Abre(caminho);
    return Localiza(*arquivo, inicio, sentido, relato);
}

TResultadoLocalizacao TLocalizadorCartoes::Localiza(QIODevice &arquivo, qint64 inicio, Sentido sentido,
                                                    const TRelatoProgresso &relato) const
{
    if (!m_consulta.PodeAchar())
        return {};
    // The anchor is chosen on the first block read.
    TFiltroAncora ancora;
    const auto procura = [&](const char *dados, qint64 quantos) {
        if (ancora.Vazio())
            ancora = EscolheAncora(m_dobra, m_consulta, dados, std::min<qint64>(quantos * R, BytesAmostra));
        return sentido == Sentido::Adiante ? Primeiro(dados, quantos, ancora) : Ultimo(dados, quantos, ancora);
    };
    return TVarreduraRegistros(m_registrosPorBloco).Percorre(arquivo, inicio, sentido, procura, relato);
}

qint64 TLocalizadorCartoes::Proximo(const char *dados, const char *p, const char *fim,
                                    const TFiltroAncora &ancora) const
{
    while ((p = ancora.Procura(p, fim)) != fim) {
        const qint64 deslocamento = p - dados;
        const qint64 registro = deslocamento / R;
        const int posicao = int(deslocamento % R);
        if (posicao < InicioCampos || posicao >= FimCampos) {
            ++p; // the number, the deleted mark, the alignment
            continue;
        }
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
        if (dentro <= tamanho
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

qint64 TLocalizadorCartoes::Ultimo(const char *dados, qint64 quantos, const TFiltroAncora &ancora) const
{
    qint64 ultimo = -1;
    const char *fim = dados + quantos * R;
    for (qint64 r = Proximo(dados, dados, fim, ancora); r >= 0; r = Proximo(dados, dados + (r + 1) * R, fim, ancora))
        ultimo = r;
    return ultimo;
}
