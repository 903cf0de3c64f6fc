// Find against a plain reference, under locales whose collations hold
// contractions ("ch" in Czech, "cs" in Hungarian, "aa" in Danish). The
// reference folds the query the way the file is folded, one character at a
// time, with ICU's collation elements at the primary strength (case and
// accents fall away, spaces and punctuation count), and then walks the
// records one by one in search order, each field's own text whole. A query
// made only of digits also matches a telephone's digits.
//
// Input: locale, options, query length, query (Windows-1252), then cards,
// each a deletion mark and seven (length, text) pairs. Behind each text's
// length the field is filled with the query, and a partial record of it
// may end the file: neither may ever be found.

#include "ApoioFuzz.h"
#include "search/TDobraPrimaria.h"
#include "search/TLocalizadorCartoes.h"
#include "storage/TCartao.h"

#include <QBuffer>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>

using apoio_fuzz::Falha;

namespace {

constexpr std::array Locales{"pt_BR", "cs_CZ", "hu_HU", "da_DK", "sk_SK", "cy_GB", "de_DE", ""};
constexpr int MaximoCartoes = 12;

// One locale's fold of each code-page byte, straight from ICU: the
// primary weights of its collation elements, a continuation marked.
class TReferencia
{
public:
    explicit TReferencia(const char *locale)
    {
        UErrorCode estado = U_ZERO_ERROR;
        UCollator *colacao = ucol_open(locale, &estado);
        ucol_setAttribute(colacao, UCOL_NORMALIZATION_MODE, UCOL_ON, &estado);
        ucol_setAttribute(colacao, UCOL_STRENGTH, UCOL_PRIMARY, &estado);
        ucol_setAttribute(colacao, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &estado);
        if (U_FAILURE(estado))
            Falha(QStringLiteral("ICU has no collation for ") + QString::fromLatin1(locale));
        QStringDecoder windows1252("windows-1252");
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString c = windows1252.decode(QByteArrayView(&byte, 1));
            windows1252.resetState();
            UCollationElements *e = ucol_openElements(colacao, reinterpret_cast<const UChar *>(c.utf16()),
                                                      int32_t(c.size()), &estado);
            for (int32_t ce = ucol_next(e, &estado); ce != UCOL_NULLORDER && U_SUCCESS(estado);
                 ce = ucol_next(e, &estado)) {
                const uint32_t primario = uint32_t(ce) & 0xFFFF0000u;
                if (primario != 0)
                    m_doByte[size_t(b)].push_back(primario | ((uint32_t(ce) & 0xC0u) == 0xC0u ? 1u : 0u));
            }
            ucol_closeElements(e);
        }
        ucol_close(colacao);
        for (char d = '0'; d <= '9'; ++d)
            m_digitos.push_back(m_doByte[uint8_t(d)].front());
    }

    std::vector<uint32_t> Dobra(const QByteArray &texto) const
    {
        std::vector<uint32_t> pesos;
        for (const char b : texto)
            pesos.insert(pesos.end(), m_doByte[uint8_t(b)].begin(), m_doByte[uint8_t(b)].end());
        return pesos;
    }

    bool EhDigito(uint32_t peso) const
    {
        return std::find(m_digitos.begin(), m_digitos.end(), peso) != m_digitos.end();
    }

private:
    std::array<std::vector<uint32_t>, 256> m_doByte;
    std::vector<uint32_t> m_digitos;
};

struct TLocale
{
    std::unique_ptr<TDobraPrimaria> dobra;
    std::unique_ptr<TReferencia> referencia;
};

const TLocale &Locale(size_t indice)
{
    static std::array<TLocale, Locales.size()> locales;
    TLocale &l = locales[indice];
    if (!l.dobra) {
        l.dobra = std::make_unique<TDobraPrimaria>(QByteArray(Locales[indice]));
        l.referencia = std::make_unique<TReferencia>(Locales[indice]);
    }
    return l;
}

bool Contem(const std::vector<uint32_t> &texto, const std::vector<uint32_t> &parte)
{
    return std::search(texto.begin(), texto.end(), parte.begin(), parte.end()) != texto.end();
}

bool Casa(const TReferencia &ref, const TCartao &cartao, const std::vector<uint32_t> &consulta)
{
    const bool soDigitos = std::all_of(consulta.begin(), consulta.end(),
                                       [&ref](uint32_t p) { return ref.EhDigito(p); });
    for (int campo = 0; campo < TCartao::NumeroCampos; ++campo) {
        const TShortString30 &t = cartao.CampoTexto(campo);
        const std::vector<uint32_t> texto = ref.Dobra(QByteArray(t.Bytes.data(), t.TamanhoEfetivo()));
        if (Contem(texto, consulta))
            return true;
        if (campo == TCartao::cTelef && soDigitos) {
            std::vector<uint32_t> digitos;
            std::copy_if(texto.begin(), texto.end(), std::back_inserter(digitos),
                         [&ref](uint32_t p) { return ref.EhDigito(p); });
            if (Contem(digitos, consulta))
                return true;
        }
    }
    return false;
}

// Reads a byte of the input; 0 past its end.
class TEntrada
{
public:
    TEntrada(const uint8_t *dados, size_t tamanho) : m_dados(dados), m_fim(dados + tamanho) {}
    bool Fim() const { return m_dados == m_fim; }
    uint8_t Byte() { return Fim() ? 0 : *m_dados++; }
    QByteArray Bytes(size_t n)
    {
        n = std::min(n, size_t(m_fim - m_dados));
        QByteArray b(reinterpret_cast<const char *>(m_dados), qsizetype(n));
        m_dados += n;
        return b;
    }

private:
    const uint8_t *m_dados;
    const uint8_t *m_fim;
};

QString Descreve(const TResultadoLocalizacao &r)
{
    return QStringLiteral("record %1, deleted %2, wrapped %3").arg(r.registro).arg(r.excluido).arg(r.deuVolta);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    TEntrada entrada(dados, tamanho);
    const size_t indiceLocale = entrada.Byte() % Locales.size();
    const uint8_t opcoes = entrada.Byte();
    const QByteArray consulta = entrada.Bytes(entrada.Byte() % (TShortString30::Capacidade + 1));
    const QByteArray enchimento = consulta.isEmpty() ? QByteArrayLiteral("x") : consulta;

    std::vector<TCartao> cartoes;
    while (!entrada.Fim() && cartoes.size() < size_t(MaximoCartoes)) {
        TCartao cartao;
        cartao.Numero = int32_t(cartoes.size());
        cartao.Excluido = entrada.Byte() & 0x81; // mostly 0, any other mark counts
        cartao.Alinhamento = {uint8_t(enchimento.front()), uint8_t(enchimento.back())};
        for (int campo = 0; campo < TCartao::NumeroCampos; ++campo) {
            TShortString30 &t = cartao.CampoTexto(campo);
            t.Tamanho = entrada.Byte();
            const QByteArray texto = entrada.Bytes(size_t(t.TamanhoEfetivo()));
            for (int i = 0; i < TShortString30::Capacidade; ++i)
                t.Bytes[size_t(i)] = i < texto.size() ? texto[i] : enchimento[i % enchimento.size()];
        }
        cartoes.push_back(cartao);
    }
    QByteArray arquivo;
    for (const TCartao &c : cartoes) {
        const TCartao::Bytes b = c.ParaBytes();
        arquivo.append(b.data(), b.size());
    }
    if (opcoes & 0x10)
        arquivo += enchimento.repeated(TCartao::TamanhoRegistro).left(TCartao::TamanhoRegistro - 1);

    const qint64 total = qint64(cartoes.size());
    const bool adiante = (opcoes & 1) == 0;
    const qint64 inicio = qint64((opcoes >> 1) & 7) % (total + 3) - 1; // -1 .. total + 1

    const TLocale &locale = Locale(indiceLocale);
    const QString texto = QStringDecoder("windows-1252").decode(consulta);
    TLocalizadorCartoes localizador(texto, *locale.dobra);
    if (opcoes & 0x20)
        localizador.DefineRegistrosPorBloco(1 + (opcoes >> 6));
    QBuffer dispositivo(&arquivo);
    dispositivo.open(QIODevice::ReadOnly);
    const TResultadoLocalizacao achado = localizador.Localiza(
        dispositivo, inicio, adiante ? TLocalizadorCartoes::Sentido::Adiante : TLocalizadorCartoes::Sentido::Atras);

    // The reference: every record in search order, from the start round the end.
    TResultadoLocalizacao esperado;
    const std::vector<uint32_t> dobrada = locale.referencia->Dobra(consulta);
    if (!dobrada.empty() && total > 0) {
        const qint64 s = adiante ? std::clamp<qint64>(inicio, 0, total) : std::clamp<qint64>(inicio, -1, total - 1);
        for (qint64 k = 0; k < total && !esperado.Achou(); ++k) {
            const qint64 r = adiante ? (s + k) % total : (s - k + total) % total;
            if (Casa(*locale.referencia, cartoes[size_t(r)], dobrada)) {
                esperado.registro = r;
                esperado.excluido = cartoes[size_t(r)].EstaExcluido();
                esperado.deuVolta = adiante ? r < s : r > s;
            }
        }
    }
    if (achado.registro != esperado.registro || achado.excluido != esperado.excluido
        || achado.deuVolta != esperado.deuVolta || achado.cancelado)
        Falha(QStringLiteral("locale \"%1\", query \"%2\" (%3), %4 from %5: found %6, the reference %7")
                  .arg(QString::fromLatin1(Locales[indiceLocale]), texto, apoio_fuzz::Hex(consulta),
                       adiante ? QStringLiteral("forward") : QStringLiteral("backward"))
                  .arg(inicio)
                  .arg(Descreve(achado), Descreve(esperado)));
    return 0;
}
