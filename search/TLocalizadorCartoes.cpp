#include "search/TLocalizadorCartoes.h"

#include "storage/EInOutError.h"
#include "storage/TCartao.h"

#include <QFile>
#include <QIODevice>
#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int R = TCartao::TamanhoRegistro;
constexpr int InicioCampos = TCartao::OffsetCampos;
constexpr int TamanhoCampo = TCartao::TamanhoCampo;
constexpr int FimCampos = TCartao::OffsetExcluido;
// Small enough to stay in the processor's cache between the copy from
// the system and the scan; large enough that system calls do not count.
constexpr qint64 BytesPorBloco = 256 * 1024;
constexpr qint64 BytesAmostra = 256 * 1024;
constexpr int MaximoDobrado = TShortString30::Capacidade * TDobraPrimaria::MaximoUnidades;

// Digits, spaces and the marks people put in telephone numbers, with at
// least one digit: "+55 (32) 98111-2233", "98111.2233".
bool PareceTelefone(const QString &texto)
{
    bool digito = false;
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            digito = true;
        else if (!QStringView(u" +()-./").contains(c))
            return false;
    }
    return digito;
}

// The bytes whose fold, as a range of units, meets `condicao`.
template<class Condicao>
TConjuntoBytes BytesQue(const TDobraPrimaria &dobra, Condicao condicao)
{
    TConjuntoBytes conjunto;
    for (int b = 0; b < 256; ++b) {
        const TDobraPrimaria::Dobra &d = dobra.DoByte(uint8_t(b));
        if (condicao(d.unidades.data(), d.unidades.data() + d.tamanho))
            conjunto.Acrescenta(uint8_t(b));
    }
    return conjunto;
}
} // namespace

struct TLocalizadorCartoes::Trecho
{
    qint64 de, ate; // records [de, ate)
    bool volta;     // lies behind the start
};

TLocalizadorCartoes::TLocalizadorCartoes(const QString &texto, const TDobraPrimaria &dobra)
    : m_dobra(dobra), m_registrosPorBloco(BytesPorBloco / R)
{
    if (auto unidades = dobra.DobraConsulta(texto))
        m_consulta = std::move(*unidades);
    if (PareceTelefone(texto)) {
        for (const QChar c : texto) {
            const TDobraPrimaria::Dobra &d = dobra.DoByte(uint8_t(c.unicode()));
            if (c.isDigit() && d.tamanho == 1 && dobra.EhDigito(d.unidades[0]))
                m_digitos.push_back(d.unidades[0]);
        }
        // The country code of Brazil, which most cards leave out.
        if (texto.trimmed().startsWith(QStringLiteral("+55")) && m_digitos.size() > 2)
            m_codigoPais = 2;
        if (m_digitos.size() > size_t(TShortString30::Capacidade))
            m_digitos.clear();
    }
    m_podeAchar = (!m_consulta.empty() && m_consulta.size() <= size_t(MaximoDobrado)) || !m_digitos.empty();
}

TResultadoLocalizacao TLocalizadorCartoes::Localiza(const QString &caminho, qint64 inicio, Sentido sentido,
                                                    const TRelatoProgresso &relato) const
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw EInOutError::doErrno(errno, caminho);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    QFile arquivo;
    if (!arquivo.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw EInOutError::doErrno(EIO, caminho);
    }
    return Localiza(arquivo, inicio, sentido, relato);
}

TResultadoLocalizacao TLocalizadorCartoes::Localiza(QIODevice &arquivo, qint64 inicio, Sentido sentido,
                                                    const TRelatoProgresso &relato) const
{
    TResultadoLocalizacao resultado;
    const qint64 total = arquivo.size() / R;
    if (!m_podeAchar || total == 0)
        return resultado;
    const bool adiante = sentido == Sentido::Adiante;
    std::array<Trecho, 2> trechos;
    if (adiante) {
        const qint64 s = std::clamp<qint64>(inicio, 0, total);
        trechos = {Trecho{s, total, false}, Trecho{0, s, true}};
    } else {
        const qint64 s = std::clamp<qint64>(inicio, -1, total - 1);
        trechos = {Trecho{0, s + 1, false}, Trecho{s + 1, total, true}};
    }

    std::vector<char> bloco(size_t(m_registrosPorBloco * R));
    TFiltroAncora ancora;
    qint64 feito = 0;
    for (const Trecho &trecho : trechos) {
        const qint64 n = trecho.ate - trecho.de;
        for (qint64 k = 0; k < n; k += m_registrosPorBloco) {
            const qint64 quantos = std::min(m_registrosPorBloco, n - k);
            const qint64 primeiro = adiante ? trecho.de + k : trecho.ate - k - quantos;
            if (relato && !relato(feito, total)) {
                resultado.cancelado = true;
                return resultado;
            }
            const qint64 lidos = LeBloco(arquivo, primeiro, quantos, bloco.data());
            if (ancora.Vazio())
                ancora = EscolheAncora(bloco.data(), std::min<qint64>(lidos * R, BytesAmostra));
            const qint64 achado = adiante ? Primeiro(bloco.data(), lidos, ancora)
                                          : Ultimo(bloco.data(), lidos, ancora);
            feito += quantos;
            if (achado >= 0) {
                resultado.registro = primeiro + achado;
                resultado.excluido = bloco[size_t(achado * R + TCartao::OffsetExcluido)] != 0;
                resultado.deuVolta = trecho.volta;
                return resultado;
            }
        }
    }
    return resultado;
}

qint64 TLocalizadorCartoes::LeBloco(QIODevice &arquivo, qint64 primeiro, qint64 quantos, char *destino)
{
    if (!arquivo.seek(primeiro * R))
        throw EInOutError::doErrno(EIO);
    const qint64 bytes = quantos * R;
    qint64 lidos = 0;
    while (lidos < bytes) {
        const qint64 r = arquivo.read(destino + lidos, bytes - lidos);
        if (r < 0)
            throw EInOutError::doErrno(EIO);
        if (r == 0)
            break; // the file got shorter since its size was taken
        lidos += r;
    }
    return lidos / R;
}

TFiltroAncora TLocalizadorCartoes::EscolheAncora(const char *amostra, qint64 bytes) const
{
    std::array<qint64, 256> frequencia{};
    std::vector<uint32_t> pares(256 * 256);
    for (qint64 i = 0; i < bytes; ++i) {
        ++frequencia[uint8_t(amostra[i])];
        if (i + 1 < bytes)
            ++pares[size_t(uint8_t(amostra[i])) * 256 + uint8_t(amostra[i + 1])];
    }
    const auto comUnidade = [this](uint8_t u) {
        return BytesQue(m_dobra, [u](const uint8_t *i, const uint8_t *f) { return std::find(i, f, u) != f; });
    };
    const auto custoDe = [](const TConjuntoBytes &conjunto, auto custoDoByte) {
        qint64 custo = 0;
        for (int b = 0; b < 256; ++b)
            if (conjunto.Contem(uint8_t(b)))
                custo += custoDoByte(b);
        return custo;
    };

    const auto custoDoPar = [&](const TConjuntoBytes &primeiro, const TConjuntoBytes &seguinte,
                                const TConjuntoBytes &ambos) {
        return custoDe(primeiro, [&](int a) {
            if (ambos.Contem(uint8_t(a)))
                return frequencia[size_t(a)];
            return custoDe(seguinte, [&](int b) { return qint64(pares[size_t(a) * 256 + size_t(b)]); });
        });
    };
    // The digits every match of a telephone number holds: not a "+55" that
    // the telephone may lack.
    std::vector<uint8_t> nucleo;
    if (!m_digitos.empty())
        nucleo.assign(m_digitos.begin() + qsizetype(m_codigoPais), m_digitos.end());
    const std::vector<uint8_t> &unidades = nucleo.empty() ? m_consulta : nucleo;

    std::vector<std::pair<qint64, TFiltroAncora>> opcoes;
    if (unidades.size() == 1) {
        const TConjuntoBytes conjunto = comUnidade(unidades.front());
        opcoes.emplace_back(0, TFiltroAncora(conjunto));
    } else if (!nucleo.empty()) {
        // A telephone's neighbouring digits may have anything but another
        // digit between them: a byte with the first digit, followed by one
        // with the second or with no digit, or a byte whose fold goes on
        // after the first digit.
        const TConjuntoBytes semDigito = BytesQue(m_dobra, [this](const uint8_t *i, const uint8_t *f) {
            return std::none_of(i, f, [this](uint8_t u) { return m_dobra.EhDigito(u); });
        });
        for (size_t k = 0; k + 1 < nucleo.size(); ++k) {
            const uint8_t primeiroDigito = nucleo[k];
            const TConjuntoBytes primeiro = comUnidade(primeiroDigito);
            TConjuntoBytes seguinte = comUnidade(nucleo[k + 1]);
            seguinte.Acrescenta(semDigito);
            const TConjuntoBytes ambos = BytesQue(m_dobra, [primeiroDigito](const uint8_t *i, const uint8_t *f) {
                return f != i && std::find(i, f - 1, primeiroDigito) != f - 1;
            });
            opcoes.emplace_back(custoDoPar(primeiro, seguinte, ambos), TFiltroAncora(primeiro, seguinte, ambos));
        }
    } else {
        // A unit may be followed by a byte that folds to nothing, or by
        // punctuation that the text leaves out.
        TConjuntoBytes ignoraveis = BytesQue(m_dobra, [](const uint8_t *i, const uint8_t *f) { return i == f; });
        for (int b = 0; b < 256; ++b)
            if (m_dobra.EhPontuacao(uint8_t(b)))
                ignoraveis.Acrescenta(uint8_t(b));
        for (size_t k = 0; k + 1 < m_consulta.size(); ++k) {
            const uint8_t par[2] = {m_consulta[k], m_consulta[k + 1]};
            const TConjuntoBytes primeiro = comUnidade(par[0]);
            TConjuntoBytes seguinte = comUnidade(par[1]);
            seguinte.Acrescenta(ignoraveis);
            const TConjuntoBytes ambos = BytesQue(
                m_dobra, [&par](const uint8_t *i, const uint8_t *f) { return std::search(i, f, par, par + 2) != f; });
            opcoes.emplace_back(custoDoPar(primeiro, seguinte, ambos), TFiltroAncora(primeiro, seguinte, ambos));
        }
    }
    // The one the sample shows least often.
    return std::min_element(opcoes.begin(), opcoes.end(),
                            [](const auto &x, const auto &y) { return x.first < y.first; })
        ->second;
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
        if (dentro <= tamanho && CasaCampo(inicioCampo + 1, tamanho, campo == TCartao::cTelef))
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

bool TLocalizadorCartoes::CasaCampo(const uint8_t *texto, int tamanho, bool telefone) const
{
    return CasaTexto(texto, tamanho) || (telefone && !m_digitos.empty() && CasaDigitos(texto, tamanho));
}

bool TLocalizadorCartoes::CasaTexto(const uint8_t *texto, int tamanho) const
{
    // No field folds to more units than this.
    if (m_consulta.empty() || m_consulta.size() > size_t(MaximoDobrado))
        return false;
    // Folded on the fly: a match may begin at any unit of a byte's fold
    // (the second "s" of "ß"), and the first unit turns most starts away.
    const uint8_t primeira = m_consulta.front();
    const size_t m = m_consulta.size();
    // The text positions a match begun at `inicio` may have reached. A mark
    // between letters may both match the text's own and be left out, and
    // only what follows tells which: "a.…b" holds "a...b" without its ".".
    using Posicoes = std::array<uint8_t, MaximoDobrado + 1>;
    const auto casaDesde = [&](int inicio, int unidade) {
        Posicoes posicoes;
        posicoes[0] = 0;
        int quantas = 1;
        for (int i = inicio; i < tamanho && quantas > 0; ++i, unidade = 0) {
            const TDobraPrimaria::Dobra &d = m_dobra.DoByte(texto[i]);
            const bool pulavel = i > inicio && m_dobra.EhPontuacao(texto[i]) && Pulavel(texto, tamanho, i);
            Posicoes seguintes;
            int novas = 0;
            const auto acrescenta = [&](size_t q) {
                if (std::find(seguintes.begin(), seguintes.begin() + novas, uint8_t(q)) == seguintes.begin() + novas)
                    seguintes[size_t(novas++)] = uint8_t(q);
            };
            for (int k = 0; k < quantas; ++k) {
                size_t r = posicoes[size_t(k)];
                int j = unidade;
                for (; j < d.tamanho && d.unidades[size_t(j)] == m_consulta[r]; ++j)
                    if (++r == m)
                        return true;
                if (j == d.tamanho)
                    acrescenta(r);
                if (pulavel)
                    acrescenta(posicoes[size_t(k)]);
            }
            posicoes = seguintes;
            quantas = novas;
        }
        return false;
    };
    for (int i = 0; i < tamanho; ++i) {
        const TDobraPrimaria::Dobra &d = m_dobra.DoByte(texto[i]);
        for (int j = 0; j < d.tamanho; ++j)
            if (d.unidades[size_t(j)] == primeira && casaDesde(i, j))
                return true;
    }
    return false;
}

bool TLocalizadorCartoes::Pulavel(const uint8_t *texto, int tamanho, int i) const
{
    int antes = i, depois = i;
    while (antes >= 0 && m_dobra.EhPontuacao(texto[antes]))
        --antes;
    while (depois < tamanho && m_dobra.EhPontuacao(texto[depois]))
        ++depois;
    return antes >= 0 && depois < tamanho && m_dobra.EhLetra(texto[antes]) && m_dobra.EhLetra(texto[depois]);
}

bool TLocalizadorCartoes::CasaDigitos(const uint8_t *texto, int tamanho) const
{
    // "(32) 98111-2233" holds "32981112233": the telephone's digits alone.
    std::array<uint8_t, MaximoDobrado> digitos;
    size_t n = 0;
    for (int i = 0; i < tamanho; ++i) {
        const TDobraPrimaria::Dobra &d = m_dobra.DoByte(texto[i]);
        for (int j = 0; j < d.tamanho; ++j)
            if (m_dobra.EhDigito(d.unidades[size_t(j)]))
                digitos[n++] = d.unidades[size_t(j)];
    }
    const auto fim = digitos.begin() + n;
    const auto contem = [&](std::vector<uint8_t>::const_iterator de) {
        return std::search(digitos.begin(), fim, de, m_digitos.end()) != fim;
    };
    return contem(m_digitos.begin()) || (m_codigoPais > 0 && contem(m_digitos.begin() + qsizetype(m_codigoPais)));
}
