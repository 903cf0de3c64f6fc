// SPDX-License-Identifier: GPL-3.0-or-later
// Find against a plain reference, under locales whose collations hold
// contractions ("ch" in Czech, "cs" in Hungarian, "aa" in Danish). The
// reference folds each code-page byte with ICU's collation elements at the
// primary strength (case and accents fall away, spaces and punctuation
// count), and the typed text one character at a time the same way, after
// composing it. It then walks the records one by one in search order and
// tries every start in each field's own text, with every choice of leaving
// out or keeping each punctuation mark of a run that stands between two
// letters. A text of digits, spaces and + ( ) - . / also matches the
// Telefone's digits, with or without a leading "+55".
//
// Input: locale, options, query length, query (Windows-1252), then cards,
// each a deletion mark and seven (length, text) pairs. Behind each text's
// length the field is filled with the query, and a partial record of it
// may end the file: neither may ever be found. One option types the query
// decomposed, its accents as combining marks.

#include "ApoioFuzz.h"
#include "search/TDobraPrimaria.h"
#include "search/TLocalizadorCartoes.h"
#include "storage/TCartao.h"

#include <QBuffer>
#include <QHash>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <vector>

#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>

using apoio_fuzz::Falha;

namespace {

constexpr std::array Locales{"pt_BR", "cs_CZ", "hu_HU", "da_DK", "sk_SK", "cy_GB", "de_DE", ""};
constexpr int MaximoCartoes = 12;

using Pesos = std::vector<uint32_t>;

// One locale's fold, straight from ICU: the primary weights of a text's
// collation elements, a continuation marked.
class TReferencia
{
public:
    explicit TReferencia(const char *locale)
    {
        UErrorCode estado = U_ZERO_ERROR;
        m_colacao = ucol_open(locale, &estado);
        ucol_setAttribute(m_colacao, UCOL_NORMALIZATION_MODE, UCOL_ON, &estado);
        ucol_setAttribute(m_colacao, UCOL_STRENGTH, UCOL_PRIMARY, &estado);
        ucol_setAttribute(m_colacao, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &estado);
        if (U_FAILURE(estado))
            Falha(QStringLiteral("ICU has no collation for ") + QString::fromLatin1(locale));
        QStringDecoder windows1252("windows-1252");
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString c = windows1252.decode(QByteArrayView(&byte, 1));
            windows1252.resetState();
            m_doByte[size_t(b)] = DobraIcu(c);
            m_letra[size_t(b)] = c.size() == 1 && c.at(0).isLetter();
            m_pontuacao[size_t(b)] = c.size() == 1 && c.at(0).isPunct();
            if (c.size() == 1 && c.at(0) != QChar::ReplacementCharacter && !m_byteDe.contains(c.at(0)))
                m_byteDe.insert(c.at(0), uint8_t(b));
        }
        for (char d = '0'; d <= '9'; ++d)
            m_digitos.push_back(m_doByte[uint8_t(d)].front());
    }
    ~TReferencia() { ucol_close(m_colacao); }
    TReferencia(const TReferencia &) = delete;
    TReferencia &operator=(const TReferencia &) = delete;

    const Pesos &DoByte(uint8_t b) const { return m_doByte[b]; }
    bool EhLetra(uint8_t b) const { return m_letra[b]; }
    bool EhPontuacao(uint8_t b) const { return m_pontuacao[b]; }
    bool EhDigito(uint32_t peso) const
    {
        return std::find(m_digitos.begin(), m_digitos.end(), peso) != m_digitos.end();
    }

    // A typed text, composed, each character folded as its byte in a card
    // is, or alone when the code page lacks it.
    Pesos DobraConsulta(const QString &texto) const
    {
        const QString composto = texto.normalized(QString::NormalizationForm_C);
        Pesos pesos;
        for (qsizetype i = 0; i < composto.size();) {
            const qsizetype n = composto.at(i).isHighSurrogate() && i + 1 < composto.size() ? 2 : 1;
            const auto byte = m_byteDe.constFind(composto.at(i));
            const Pesos p = n == 1 && byte != m_byteDe.cend() ? m_doByte[*byte] : DobraIcu(composto.mid(i, n));
            pesos.insert(pesos.end(), p.begin(), p.end());
            i += n;
        }
        return pesos;
    }

private:
    Pesos DobraIcu(const QString &c) const
    {
        Pesos pesos;
        UErrorCode estado = U_ZERO_ERROR;
        UCollationElements *e = ucol_openElements(m_colacao, reinterpret_cast<const UChar *>(c.utf16()),
                                                  int32_t(c.size()), &estado);
        for (int32_t ce = ucol_next(e, &estado); ce != UCOL_NULLORDER && U_SUCCESS(estado);
             ce = ucol_next(e, &estado)) {
            const uint32_t primario = uint32_t(ce) & 0xFFFF0000u;
            if (primario != 0)
                pesos.push_back(primario | ((uint32_t(ce) & 0xC0u) == 0xC0u ? 1u : 0u));
        }
        ucol_closeElements(e);
        return pesos;
    }

    UCollator *m_colacao = nullptr;
    std::array<Pesos, 256> m_doByte;
    std::array<bool, 256> m_letra{};
    std::array<bool, 256> m_pontuacao{};
    QHash<QChar, uint8_t> m_byteDe;
    Pesos m_digitos;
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

// The typed text as the reference reads it: its fold, and the digits of a
// telephone number with and without a leading "+55".
struct TConsulta
{
    Pesos dobrada;
    std::vector<Pesos> telefones;
    // A text of two or more words that is no telephone number: each word's
    // fold, every one to be in some field of the card.
    std::vector<Pesos> palavras;
};

TConsulta LeConsulta(const TReferencia &ref, const QString &texto)
{
    TConsulta consulta{ref.DobraConsulta(texto), {}, {}};
    const bool soMarcas = std::all_of(texto.begin(), texto.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || QStringView(u" +()-./").contains(c);
    });
    Pesos digitos;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            digitos.push_back(ref.DobraConsulta(QString(c)).front());
    if (!soMarcas || digitos.empty()) {
        // Words are parted by blanks; one with no letter or digit is none.
        QStringList palavras;
        QString palavra;
        for (const QChar c : texto + u' ') {
            if (!c.isSpace()) {
                palavra += c;
                continue;
            }
            if (std::any_of(palavra.begin(), palavra.end(), [](QChar l) { return l.isLetterOrNumber(); }))
                palavras << palavra;
            palavra.clear();
        }
        if (palavras.size() > 1)
            for (const QString &p : palavras)
                consulta.palavras.push_back(ref.DobraConsulta(p));
        return consulta;
    }
    consulta.telefones.push_back(digitos);
    qsizetype inicio = 0;
    while (inicio < texto.size() && texto.at(inicio) == u' ')
        ++inicio;
    if (texto.mid(inicio).startsWith(QStringLiteral("+55")) && digitos.size() > 2)
        consulta.telefones.emplace_back(digitos.begin() + 2, digitos.end());
    return consulta;
}

// Whether byte `i` of `campo` is a punctuation mark of a run with a letter
// on each side.
bool PodeFaltar(const TReferencia &ref, const QByteArray &campo, qsizetype i)
{
    if (!ref.EhPontuacao(uint8_t(campo[i])))
        return false;
    qsizetype antes = i, depois = i;
    while (antes >= 0 && ref.EhPontuacao(uint8_t(campo[antes])))
        --antes;
    while (depois < campo.size() && ref.EhPontuacao(uint8_t(campo[depois])))
        ++depois;
    return antes >= 0 && depois < campo.size() && ref.EhLetra(uint8_t(campo[antes]))
           && ref.EhLetra(uint8_t(campo[depois]));
}

// Every way through the field at once: the set of query positions reached
// after each byte, by a match that began at any unit of any byte before.
bool CasaTexto(const TReferencia &ref, const QByteArray &campo, const Pesos &consulta)
{
    if (consulta.empty())
        return false;
    std::set<size_t> posicoes;
    for (qsizetype i = 0; i < campo.size(); ++i) {
        const Pesos &d = ref.DoByte(uint8_t(campo[i]));
        std::set<size_t> seguintes;
        // The byte's units from `unidade` on, from query position `q`.
        const auto anda = [&](size_t q, size_t unidade) {
            for (size_t j = unidade; j < d.size(); ++j, ++q) {
                if (q == consulta.size())
                    return true;
                if (d[j] != consulta[q])
                    return false;
            }
            seguintes.insert(q);
            return q == consulta.size();
        };
        for (const size_t q : posicoes) {
            if (anda(q, 0))
                return true;
            if (PodeFaltar(ref, campo, i))
                seguintes.insert(q);
        }
        for (size_t j = 0; j < d.size(); ++j)
            if (anda(0, j))
                return true;
        seguintes.erase(0);
        posicoes = std::move(seguintes);
    }
    return false;
}

bool Contem(const Pesos &texto, const Pesos &parte)
{
    return std::search(texto.begin(), texto.end(), parte.begin(), parte.end()) != texto.end();
}

bool CasaPalavras(const TReferencia &ref, const TCartao &cartao, const TConsulta &consulta)
{
    return std::all_of(consulta.palavras.begin(), consulta.palavras.end(), [&](const Pesos &palavra) {
        for (int campo = 0; campo < TCartao::NumeroCampos; ++campo) {
            const TShortString30 &t = cartao.CampoTexto(campo);
            if (CasaTexto(ref, QByteArray(t.Bytes.data(), t.TamanhoEfetivo()), palavra))
                return true;
        }
        return false;
    });
}

bool Casa(const TReferencia &ref, const TCartao &cartao, const TConsulta &consulta)
{
    if (!consulta.palavras.empty())
        return CasaPalavras(ref, cartao, consulta);
    for (int campo = 0; campo < TCartao::NumeroCampos; ++campo) {
        const TShortString30 &t = cartao.CampoTexto(campo);
        const QByteArray texto(t.Bytes.data(), t.TamanhoEfetivo());
        if (CasaTexto(ref, texto, consulta.dobrada))
            return true;
        if (campo != TCartao::cTelef)
            continue;
        Pesos digitos;
        for (const char b : texto)
            for (const uint32_t p : ref.DoByte(uint8_t(b)))
                if (ref.EhDigito(p))
                    digitos.push_back(p);
        for (const Pesos &telefone : consulta.telefones)
            if (Contem(digitos, telefone))
                return true;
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
    const uint8_t primeiro = entrada.Byte();
    const size_t indiceLocale = primeiro % Locales.size();
    const bool decomposta = primeiro & 0x80;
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
    QString texto = QStringDecoder("windows-1252").decode(consulta);
    if (decomposta)
        texto = texto.normalized(QString::NormalizationForm_D);
    TLocalizadorCartoes localizador(texto, *locale.dobra);
    if (opcoes & 0x20)
        localizador.DefineRegistrosPorBloco(1 + (opcoes >> 6));
    QBuffer dispositivo(&arquivo);
    dispositivo.open(QIODevice::ReadOnly);
    const TResultadoLocalizacao achado = localizador.Localiza(dispositivo, inicio,
                                                              adiante ? TLocalizadorCartoes::Sentido::Adiante
                                                                      : TLocalizadorCartoes::Sentido::Atras);

    // The reference: every record in search order, from the start round the end.
    TResultadoLocalizacao esperado;
    const TConsulta lida = LeConsulta(*locale.referencia, texto);
    if (total > 0) {
        const qint64 s = adiante ? std::clamp<qint64>(inicio, 0, total) : std::clamp<qint64>(inicio, -1, total - 1);
        for (qint64 k = 0; k < total && !esperado.Achou(); ++k) {
            const qint64 r = adiante ? (s + k) % total : (s - k + total) % total;
            if (Casa(*locale.referencia, cartoes[size_t(r)], lida)) {
                esperado.registro = r;
                esperado.excluido = cartoes[size_t(r)].EstaExcluido();
                esperado.deuVolta = adiante ? r < s : r > s;
            }
        }
    }
    if (achado.registro != esperado.registro || achado.excluido != esperado.excluido
        || achado.deuVolta != esperado.deuVolta || achado.cancelado)
        Falha(QStringLiteral("locale \"%1\", query \"%2\" (%3%4), %5 from %6: found %7, the reference %8")
                  .arg(QString::fromLatin1(Locales[indiceLocale]), texto, apoio_fuzz::Hex(consulta),
                       decomposta ? QStringLiteral(", typed decomposed") : QString(),
                       adiante ? QStringLiteral("forward") : QStringLiteral("backward"))
                  .arg(inicio)
                  .arg(Descreve(achado), Descreve(esperado)));
    return 0;
}
