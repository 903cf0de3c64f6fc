// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/TListaChaves.h"

#include "storage/PaginasGrandes.h"
#include "base/TPoliticaColacao.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <stdexcept>
#include <thread>
#include <unicode/ucol.h>

namespace {

QLocale LocaleOrdem()
{
    return TPoliticaColacao::Localidade();
}

// Each text is compared as it begins the card's list text, followed by " {":
// "Ana " sorts before "Ana", and "Ana" before "Ana Maria", as in the print
// selection.
constexpr char16_t Fecho[] = u" {";
constexpr size_t TamanhoFecho = 2;

// Runs `outra` on a second thread while `esta` runs here. Both have ended
// before this returns or raises, and an exception of either comes out here
// (an escaped exception or a thread left joinable would end the program).
// Without a thread to spare (no memory, no process slot) both run here.
template<class Outra, class Esta>
void EmParalelo(Outra &&outra, Esta &&esta)
{
    std::exception_ptr erroDaOutra;
    std::thread linha;
    try {
        linha = std::thread([&] {
            try {
                outra();
            } catch (...) {
                erroDaOutra = std::current_exception();
            }
        });
    } catch (const std::exception &) {
        outra();
        esta();
        return;
    }
    try {
        esta();
    } catch (...) {
        linha.join();
        throw;
    }
    linha.join();
    if (erroDaOutra)
        std::rethrow_exception(erroDaOutra);
}

} // namespace

// The collation, set up as QCollator sets up its own. Qt does not hand out
// the bytes of its sort keys, so the keys come from the ICU library that
// QCollator itself runs on; should ICU have no collator for the locale,
// QCollator's opaque keys serve, at a higher cost per comparison (and with
// accents counted, as QCollator has no strength to set). There is
// one ICU collator per worker, as one may not be shared between threads.
class TListaChaves::TColacao
{
public:
    static constexpr int Trabalhadores = 2;

    TColacao() : qt(LocaleOrdem())
    {
        qt.setCaseSensitivity(Qt::CaseInsensitive);
        qt.setIgnorePunctuation(false);
        qt.setNumericMode(false);

        const auto abre = &ucol_open;
        const auto define = &ucol_setAttribute;
        m_fecha = &ucol_close;
        m_chave = &ucol_getSortKey;
        const QByteArray nome = LocaleOrdem().bcp47Name().replace(u'-', u'_').toLatin1();
        for (UCollator *&icu : m_icu) {
            UErrorCode estado = U_ZERO_ERROR;
            icu = abre(nome.constData(), &estado);
            if (icu) {
                define(icu, UCOL_NORMALIZATION_MODE, UCOL_ON, &estado);
                // Case and accents ignored: they never decide between two
                // cards, whose file order does.
                define(icu, UCOL_STRENGTH, UCOL_PRIMARY, &estado);
                define(icu, UCOL_NUMERIC_COLLATION, UCOL_OFF, &estado);
                define(icu, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &estado);
            }
            if (U_FAILURE(estado) || !icu) {
                Fecha();
                return;
            }
        }
    }

    ~TColacao() { Fecha(); }

    bool Icu() const { return m_icu[0] != nullptr; }

    // Appends the sort key of `texto`, with its 0 terminator, to `saida`.
    // ICU keys hold no other 0 byte, whatever the text holds.
    void AcrescentaChave(QStringView texto, std::vector<char> &saida, int trabalhador = 0) const
    {
        uint8_t local[256];
        UCollator *icu = m_icu[size_t(trabalhador)];
        const auto fonte = reinterpret_cast<const UChar *>(texto.utf16());
        const auto tamanho = int32_t(texto.size());
        const int32_t n = m_chave(icu, fonte, tamanho, local, int32_t(sizeof local));
        if (n <= 0) // ICU fails only for want of memory; a wrong key would misplace the card
            throw std::bad_alloc();
        if (n <= int32_t(sizeof local)) {
            saida.insert(saida.end(), local, local + n);
            return;
        }
        const size_t inicio = saida.size();
        saida.resize(inicio + size_t(n));
        m_chave(icu, fonte, tamanho, reinterpret_cast<uint8_t *>(saida.data() + inicio), n);
    }

    QCollator qt;

private:
    void Fecha()
    {
        for (UCollator *&icu : m_icu) {
            if (icu)
                m_fecha(icu);
            icu = nullptr;
        }
    }

    std::array<UCollator *, Trabalhadores> m_icu{};
    decltype(ucol_close) *m_fecha = nullptr;
    decltype(ucol_getSortKey) *m_chave = nullptr;
};

TListaChaves::TListaChaves() : m_colacao(std::make_unique<TColacao>()) {}

TListaChaves::~TListaChaves() = default;

QString TListaChaves::Chave(const QString &texto, qint32 numero)
{
    return texto + QStringLiteral(" {") + QString::number(numero) + u'}';
}

void TListaChaves::Limpa()
{
    m_entradas.clear();
    m_textos.clear();
    m_bytes.clear();
    m_chavesQt.clear();
}

void TListaChaves::Reserva(qsizetype quantidade)
{
    m_entradas.reserve(size_t(quantidade));
    m_textos.reserve(size_t(quantidade) * 29);
    AconselhaPaginasGrandes(m_entradas.data(), m_entradas.capacity() * sizeof(Entrada));
    AconselhaPaginasGrandes(m_textos.data(), m_textos.capacity() * sizeof(char16_t));
}

void TListaChaves::Adiciona(QStringView texto, qint32 registro)
{
    // Only the text is kept here; Ordena turns all texts into sort keys at
    // once. Each text is stored after its length: a field may hold a 0.
    const size_t tamanho = size_t(texto.size()) + TamanhoFecho;
    if (tamanho > std::numeric_limits<char16_t>::max())
        throw std::length_error("key too long");
    if (m_textos.size() + tamanho + 1 > std::numeric_limits<quint32>::max())
        throw std::length_error("key list too large");
    m_entradas.push_back({{0, 0}, quint32(m_textos.size()), registro});
    m_textos.push_back(char16_t(tamanho));
    m_textos.insert(m_textos.end(), texto.utf16(), texto.utf16() + texto.size());
    m_textos.insert(m_textos.end(), Fecho, Fecho + TamanhoFecho);
}

QStringView TListaChaves::Texto(const Entrada &entrada) const
{
    return QStringView(m_textos.data() + entrada.inicio + 1, qsizetype(m_textos[entrada.inicio]));
}

void TListaChaves::CalculaChaves(size_t de, size_t ate, std::vector<char> &bytes, int trabalhador)
{
    bytes.reserve((ate - de) * 40);
    AconselhaPaginasGrandes(bytes.data(), bytes.capacity());
    for (size_t i = de; i < ate; ++i) {
        Entrada &entrada = m_entradas[i];
        const size_t inicio = bytes.size();
        m_colacao->AcrescentaChave(Texto(entrada), bytes, trabalhador);
        // ICU keys hold no 0 byte before their terminator, so zero padding
        // keeps the prefix order equal to the order of the whole keys.
        entrada.prefixo[0] = entrada.prefixo[1] = 0;
        for (size_t k = 0; k < TamanhoPrefixo; ++k) {
            quint64 &parte = entrada.prefixo[k / 8];
            parte = parte << 8 | (inicio + k < bytes.size() ? static_cast<unsigned char>(bytes[inicio + k]) : 0u);
        }
        entrada.inicio = quint32(inicio);
    }
}

void TListaChaves::Ordena()
{
    if (!m_colacao->Icu()) {
        m_chavesQt.clear();
        for (Entrada &entrada : m_entradas) {
            m_chavesQt.push_back(m_colacao->qt.sortKey(Texto(entrada).toString()));
            entrada.inicio = quint32(m_chavesQt.size() - 1);
        }
        const auto &chaves = m_chavesQt;
        std::stable_sort(m_entradas.begin(), m_entradas.end(), [&chaves](const Entrada &x, const Entrada &y) {
            return chaves[x.inicio].compare(chaves[y.inicio]) < 0;
        });
        m_textos = {};
        return;
    }
    // Sort keys for the two halves at once, then one key area.
    const size_t meio = m_entradas.size() / 2;
    std::vector<char> segunda;
    EmParalelo([&] { CalculaChaves(meio, m_entradas.size(), segunda, 1); },
               [&] { CalculaChaves(0, meio, m_bytes, 0); });
    if (m_bytes.size() + segunda.size() > std::numeric_limits<quint32>::max())
        throw std::length_error("key list too large");
    const auto deslocamento = quint32(m_bytes.size());
    if (m_bytes.capacity() < m_bytes.size() + segunda.size()) {
        m_bytes.reserve(m_bytes.size() + segunda.size());
        AconselhaPaginasGrandes(m_bytes.data(), m_bytes.capacity());
    }
    m_bytes.insert(m_bytes.end(), segunda.begin(), segunda.end());
    segunda = {};
    for (size_t i = meio; i < m_entradas.size(); ++i)
        m_entradas[i].inicio += deslocamento;
    m_textos = {};

    const char *bytes = m_bytes.data();
    const auto menor = [bytes](const Entrada &x, const Entrada &y) {
        if (x.prefixo[0] != y.prefixo[0])
            return x.prefixo[0] < y.prefixo[0];
        if (x.prefixo[1] != y.prefixo[1])
            return x.prefixo[1] < y.prefixo[1];
        // Equal prefixes whose last byte is not 0: both keys go on.
        if ((x.prefixo[1] & 0xFF) != 0) {
            const int r = std::strcmp(bytes + x.inicio + TamanhoPrefixo, bytes + y.inicio + TamanhoPrefixo);
            if (r != 0)
                return r < 0;
        }
        return x.registro < y.registro;
    };
    // The two halves are sorted at once, then merged.
    const auto metade = m_entradas.begin() + qsizetype(meio);
    EmParalelo([&] { std::sort(m_entradas.begin(), metade, menor); },
               [&] { std::sort(metade, m_entradas.end(), menor); });
    std::inplace_merge(m_entradas.begin(), metade, m_entradas.end(), menor);
}

int TListaChaves::Compara(QStringView a, QStringView b) const
{
    const QString fecho = QString::fromUtf16(Fecho, TamanhoFecho);
    const QString ta = a.toString() + fecho, tb = b.toString() + fecho;
    if (!m_colacao->Icu())
        return m_colacao->qt.compare(ta, tb);
    std::vector<char> ka, kb;
    m_colacao->AcrescentaChave(ta, ka);
    m_colacao->AcrescentaChave(tb, kb);
    return std::strcmp(ka.data(), kb.data());
}
