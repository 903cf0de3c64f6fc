#include "storage/TListaChaves.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <limits>
#include <stdexcept>
#include <unicode/ucol.h>

#define TLC_TEXTO(x) #x
#define TLC_NOME(x) TLC_TEXTO(x)

namespace {

QLocale LocaleOrdem()
{
    const QLocale sistema = QLocale::system();
    // Qt compares code points in the C locale, which would put braces after
    // letters; the neutral collation keeps punctuation, digits, letters.
    if (sistema.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return sistema;
}

template<class Funcao>
Funcao *Simbolo(const char *nome)
{
    return reinterpret_cast<Funcao *>(::dlsym(RTLD_DEFAULT, nome));
}

} // namespace

// The collation, set up as QCollator sets up its own. Qt does not hand out
// the bytes of its sort keys, so the sort key function is taken from the ICU
// library that QCollator itself runs on (already loaded with Qt); without it
// QCollator's opaque keys serve, at a higher cost per comparison.
class TListaChaves::TColacao
{
public:
    TColacao() : qt(LocaleOrdem())
    {
        qt.setCaseSensitivity(Qt::CaseInsensitive);
        qt.setIgnorePunctuation(false);
        qt.setNumericMode(false);

        const auto abre = Simbolo<decltype(ucol_open)>(TLC_NOME(ucol_open));
        const auto define = Simbolo<decltype(ucol_setAttribute)>(TLC_NOME(ucol_setAttribute));
        m_fecha = Simbolo<decltype(ucol_close)>(TLC_NOME(ucol_close));
        m_chave = Simbolo<decltype(ucol_getSortKey)>(TLC_NOME(ucol_getSortKey));
        if (!abre || !define || !m_fecha || !m_chave)
            return;
        UErrorCode estado = U_ZERO_ERROR;
        UCollator *icu = abre(LocaleOrdem().bcp47Name().replace(u'-', u'_').toLatin1().constData(), &estado);
        if (U_FAILURE(estado) || !icu)
            return;
        define(icu, UCOL_NORMALIZATION_MODE, UCOL_ON, &estado);
        define(icu, UCOL_STRENGTH, UCOL_SECONDARY, &estado); // case ignored, accents kept
        define(icu, UCOL_NUMERIC_COLLATION, UCOL_OFF, &estado);
        define(icu, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &estado);
        if (U_FAILURE(estado)) {
            m_fecha(icu);
            return;
        }
        m_icu = icu;
    }

    ~TColacao()
    {
        if (m_icu)
            m_fecha(m_icu);
    }

    bool Icu() const { return m_icu != nullptr; }

    // Appends the sort key of `texto`, with its 0 terminator, to `saida`.
    void AcrescentaChave(QStringView texto, std::vector<char> &saida) const
    {
        uint8_t local[256];
        const auto fonte = reinterpret_cast<const UChar *>(texto.utf16());
        const auto tamanho = int32_t(texto.size());
        const int32_t n = m_chave(m_icu, fonte, tamanho, local, int32_t(sizeof local));
        if (n <= int32_t(sizeof local)) {
            saida.insert(saida.end(), local, local + n);
            return;
        }
        const size_t inicio = saida.size();
        saida.resize(inicio + size_t(n));
        m_chave(m_icu, fonte, tamanho, reinterpret_cast<uint8_t *>(saida.data() + inicio), n);
    }

    QCollator qt;

private:
    UCollator *m_icu = nullptr;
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
    m_bytes.clear();
    m_chavesQt.clear();
}

void TListaChaves::Adiciona(QStringView chave, qint32 registro)
{
    if (!m_colacao->Icu()) {
        m_entradas.push_back({{0, 0}, quint32(m_chavesQt.size()), registro});
        m_chavesQt.push_back(m_colacao->qt.sortKey(chave.toString()));
        return;
    }
    const size_t inicio = m_bytes.size();
    if (inicio > std::numeric_limits<quint32>::max())
        throw std::length_error("key list too large");
    m_colacao->AcrescentaChave(chave, m_bytes);
    // ICU keys hold no 0 byte before their terminator, so zero padding keeps
    // the prefix order equal to the order of the whole keys.
    Entrada entrada{{0, 0}, quint32(inicio), registro};
    const size_t fim = m_bytes.size();
    for (size_t k = 0; k < TamanhoPrefixo; ++k) {
        quint64 &parte = entrada.prefixo[k / 8];
        parte = parte << 8 | (inicio + k < fim ? static_cast<unsigned char>(m_bytes[inicio + k]) : 0u);
    }
    m_entradas.push_back(entrada);
}

void TListaChaves::Ordena()
{
    if (!m_colacao->Icu()) {
        const auto &chaves = m_chavesQt;
        std::sort(m_entradas.begin(), m_entradas.end(), [&chaves](const Entrada &x, const Entrada &y) {
            const int r = chaves[x.inicio].compare(chaves[y.inicio]);
            return r != 0 ? r < 0 : x.registro < y.registro;
        });
        return;
    }
    const char *bytes = m_bytes.data();
    std::sort(m_entradas.begin(), m_entradas.end(), [bytes](const Entrada &x, const Entrada &y) {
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
    });
}

int TListaChaves::Compara(QStringView a, QStringView b) const
{
    if (!m_colacao->Icu())
        return m_colacao->qt.compare(a, b);
    std::vector<char> ka, kb;
    m_colacao->AcrescentaChave(a, ka);
    m_colacao->AcrescentaChave(b, kb);
    return std::strcmp(ka.data(), kb.data());
}
