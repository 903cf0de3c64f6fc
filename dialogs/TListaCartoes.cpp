// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TListaCartoes.h"

#include "base/TPoliticaColacao.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {
// Up to this many items go into a sorted list one by one; more are merged
// in a single pass, since each single insert shifts the rows below it.
constexpr size_t LimiteInsercaoUnitaria = 32;
// Up to this many row ranges are removed one by one; more are compacted
// in a single pass.
constexpr size_t LimiteRemocaoUnitaria = 32;
} // namespace

// The sorted-or-not choice is fixed for the model's lifetime; Carrega and Adiciona both branch on
// it.
TListaCartoes::TListaCartoes(bool ordenada, QObject *pai) : QAbstractListModel(pai), m_ordenada(ordenada) {}

const QCollator &TListaCartoes::Colacao()
{
    // Built on first call and shared: the learnt weights and every fallback comparison in Antes
    // use this one collator, so the fast keys and the slow path cannot disagree about the
    // collation in use.
    static const QCollator colacao = TPoliticaColacao::Colador();
    return colacao;
}

namespace {

// Whether the collator gives `c` exactly one primary weight: printable ASCII,
// and letters that decompose canonically into an ASCII letter and one mark.
bool UmPeso(QChar c)
{
    // Printable ASCII is taken as single-weight without asking the collator.
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
        return true;
    // Anything else qualifies only through a canonical decomposition into exactly two code units,
    // an ASCII letter then a mark, as U+00E9 into "e" and U+0301; a letter with no decomposition
    // gets weight 0 and its texts fall back to the collator.
    if (c.decompositionTag() != QChar::Canonical)
        return false;
    const QString partes = c.decomposition();
    return partes.size() == 2 && partes[0].unicode() < 0x80 && partes[0].isLetter() && partes[1].isMark();
}

// Primary weight (1...) of each single-weight character of Latin-1 and
// Windows-1252, learnt from the collator; 0 for every other character.
std::unique_ptr<std::array<std::uint8_t, 65536>> AprendePesos(const QCollator &colacao)
{
    QList<QChar> letras;
    for (char16_t u = 0x20; u < 0x180; ++u)
        if (UmPeso(QChar(u)))
            letras << QChar(u);
    for (char16_t u : {0x0160, 0x0161, 0x0178, 0x017D, 0x017E}) // the Windows-1252 extras
        if (!letras.contains(QChar(u)) && UmPeso(QChar(u)))
            letras << QChar(u);
    // Stable, so characters the collator finds equal stay in code-point order; the loop below then
    // only needs to compare each character with its neighbour.
    std::stable_sort(letras.begin(), letras.end(),
                     [&](QChar a, QChar b) { return colacao.compare(QString(a), QString(b)) < 0; });
    // Neighbours x <= y share a primary weight exactly when "xz" sorts after
    // "ya": only a later primary difference can make it so.
    auto pesos = std::make_unique<std::array<std::uint8_t, 65536>>();
    pesos->fill(0);
    int peso = 0;
    for (qsizetype i = 0; i < letras.size(); ++i) {
        // Weights start at 1, leaving 0 for unknown characters. Example: for "a" then "á", "az"
        // sorts after "áa" because the primaries tie and z > a, so both get the same weight; for
        // "a" then "b", "az" sorts before "ba" and the weight goes up.
        const bool mesmo = i > 0 && colacao.compare(QString(letras[i - 1]) + u'z', QString(letras[i]) + u'a') > 0;
        if (!mesmo)
            ++peso;
        (*pesos)[letras[i].unicode()] = std::uint8_t(peso);
    }
    return pesos;
}

const std::array<std::uint8_t, 65536> &Pesos()
{
    // Learnt once, on first use; the 64 Ki-entry table lives on the heap.
    static const auto pesos = AprendePesos(TListaCartoes::Colacao());
    return *pesos;
}

} // namespace

TListaCartoes::TItem TListaCartoes::CriaItem(QString textoItem, qint64 registro, bool excluido)
{
    TItem item{std::move(textoItem), {}, registro, excluido};
    const QString &texto = item.Texto;
    TChave &chave = item.Chave;
    // A text longer than the key's capacity, or one with any weight-0 character below, keeps a
    // non-simple key, and Antes then always asks the collator. "Ana {7}" gets a simple key of 7
    // bytes.
    if (texto.size() > TChave::Capacidade)
        return item;
    const auto &pesos = Pesos();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const std::uint8_t peso = pesos[texto[i].unicode()];
        if (peso == 0)
            return item;
        chave.Pesos[size_t(i)] = peso;
    }
    chave.Tamanho = std::uint8_t(texto.size());
    chave.Simples = true;
    return item;
}

bool TListaCartoes::Antes(const TItem &a, const TItem &b)
{
    const TChave &ca = a.Chave, &cb = b.Chave;
    // Both keys simple: the bytes decide, and a shorter key that is a prefix of a longer one sorts
    // first, so "Ana" comes before "Ana {7}". Equal weights of equal length, as "ana" and "Ana",
    // fall through to the collator for the finer differences.
    if (ca.Simples && cb.Simples) {
        if (const int c = std::memcmp(ca.Pesos.data(), cb.Pesos.data(), std::min(ca.Tamanho, cb.Tamanho)))
            return c < 0;
        if (ca.Tamanho != cb.Tamanho)
            return ca.Tamanho < cb.Tamanho;
    }
    return Colacao().compare(a.Texto, b.Texto) < 0;
}

int TListaCartoes::rowCount(const QModelIndex &pai) const
{
    // A flat list: no row has children.
    return pai.isValid() ? 0 : Count();
}

QVariant TListaCartoes::data(const QModelIndex &indice, int papel) const
{
    // Rows past the end give an empty value rather than indexing out of range.
    if (!indice.isValid() || indice.row() >= Count())
        return {};
    const TItem &item = m_itens[size_t(indice.row())];
    if (papel == Qt::DisplayRole || papel == Qt::ToolTipRole)
        return item.Excluido ? TextoVisivel(item) : item.Texto;
    // The colour is given only for deleted items and only when one was set; otherwise the view's
    // own colour stays.
    if (papel == Qt::ForegroundRole && item.Excluido && m_corExcluido.isValid())
        return m_corExcluido;
    return {};
}

QString TListaCartoes::TextoVisivel(const TItem &item)
{
    if (!item.Excluido)
        return item.Texto;
    // The mark goes before the last " {", so "Ana Lima {7}" shows as "Ana Lima (excluído) {7}"; a
    // text without " {" gets it at the end.
    const qsizetype numero = item.Texto.lastIndexOf(QLatin1String(" {"));
    QString texto = item.Texto;
    texto.insert(numero < 0 ? texto.size() : numero, QStringLiteral(" (excluído)"));
    return texto;
}

void TListaCartoes::Carrega(TItens itens)
{
    // The linear check skips the sort when the items already arrive in order.
    if (m_ordenada && !std::is_sorted(itens.begin(), itens.end(), Antes))
        std::sort(itens.begin(), itens.end(), Antes);
    beginResetModel();
    m_itens = std::move(itens);
    endResetModel();
}

void TListaCartoes::Limpa()
{
    Carrega({});
}

TListaCartoes::TItens TListaCartoes::RetiraTodos()
{
    beginResetModel();
    TItens itens = std::move(m_itens);
    // Clears the moved-from vector so the model is left empty.
    m_itens.clear();
    endResetModel();
    return itens;
}

// The ranges must be ascending, disjoint and within the rows. Items are moved out first; their
// emptied slots in m_itens are then erased or skipped.
TListaCartoes::TItens TListaCartoes::Retira(const TFaixas &faixas)
{
    TItens retirados;
    size_t total = 0;
    for (const auto &[primeira, ultima] : faixas)
        total += size_t(ultima - primeira + 1);
    retirados.reserve(total);
    for (const auto &[primeira, ultima] : faixas)
        for (int linha = primeira; linha <= ultima; ++linha)
            retirados.push_back(std::move(m_itens[size_t(linha)]));

    if (faixas.size() <= LimiteRemocaoUnitaria) {
        // Removing from the last range up keeps the earlier row numbers valid: with {(2,3),(7,7)},
        // dropping rows 2 to 3 first would move row 7 to row 5.
        for (auto f = faixas.rbegin(); f != faixas.rend(); ++f) {
            beginRemoveRows({}, f->first, f->second);
            m_itens.erase(m_itens.begin() + f->first, m_itens.begin() + f->second + 1);
            endRemoveRows();
        }
        return retirados;
    }
    // Many scattered rows: keep the others in one pass.
    beginResetModel();
    TItens restantes;
    restantes.reserve(m_itens.size() - total);
    size_t proxima = 0;
    // Copies the gaps between ranges: with 7 rows and ranges (1,2),(5,5), rows 0, 3, 4 and then 6
    // are kept.
    for (const auto &[primeira, ultima] : faixas) {
        for (size_t i = proxima; i < size_t(primeira); ++i)
            restantes.push_back(std::move(m_itens[i]));
        proxima = size_t(ultima) + 1;
    }
    for (size_t i = proxima; i < m_itens.size(); ++i)
        restantes.push_back(std::move(m_itens[i]));
    m_itens = std::move(restantes);
    endResetModel();
    return retirados;
}

void TListaCartoes::InsereNoLugar(TItem item)
{
    // upper_bound puts the item after any equal ones, so equal items keep the order they were
    // added in.
    const auto lugar = std::upper_bound(m_itens.begin(), m_itens.end(), item, Antes);
    const int linha = int(lugar - m_itens.begin());
    beginInsertRows({}, linha, linha);
    m_itens.insert(lugar, std::move(item));
    endInsertRows();
}

std::vector<int> TListaCartoes::Adiciona(TItens itens)
{
    if (itens.empty())
        return {};
    if (!m_ordenada) {
        const int primeira = Count();
        beginInsertRows({}, primeira, primeira + int(itens.size()) - 1);
        // An empty list just takes the whole vector.
        if (m_itens.empty())
            m_itens = std::move(itens);
        else
            std::move(itens.begin(), itens.end(), std::back_inserter(m_itens));
        endInsertRows();
        return {};
    }
    // Each single insert emits its own row signal, so views shift the selection themselves and no
    // row map is needed.
    if (itens.size() <= LimiteInsercaoUnitaria) {
        for (TItem &item : itens)
            InsereNoLugar(std::move(item));
        return {};
    }

    if (!std::is_sorted(itens.begin(), itens.end(), Antes))
        std::sort(itens.begin(), itens.end(), Antes);
    // There are no old rows to map, so a plain load is enough.
    if (m_itens.empty()) {
        Carrega(std::move(itens));
        return {};
    }
    beginResetModel();
    std::vector<int> novaLinha(m_itens.size());
    TItens juntos;
    juntos.reserve(m_itens.size() + itens.size());
    size_t velho = 0, novo = 0;
    // Example: old [b, d], new [a, c] merge as a, b, c, d, and novaLinha is {1, 3}.
    while (velho < m_itens.size() || novo < itens.size()) {
        // An old item stays before a new one of equal key, as a single insert would leave it.
        const bool tomaVelho = novo == itens.size() || (velho < m_itens.size() && !Antes(itens[novo], m_itens[velho]));
        if (tomaVelho) {
            novaLinha[velho] = int(juntos.size());
            juntos.push_back(std::move(m_itens[velho++]));
        } else {
            juntos.push_back(std::move(itens[novo++]));
        }
    }
    m_itens = std::move(juntos);
    endResetModel();
    return novaLinha;
}
