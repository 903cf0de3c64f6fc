/*
 * A flat Qt list model of card texts, each with a collation key made once in CriaItem. Carrega and
 * RetiraTodos reset the whole model. Adiciona and RetiraDeBaixoParaCima send per-row insert or
 * remove signals for up to 32 items or ranges, and above that rebuild the vector in one pass under
 * a model reset.
 */
#include "forms/TListaCartoes.h"

#include <QLocale>
#include <algorithm>

namespace {
// Up to this many items go into a sorted list one by one; more are merged
// in a single pass, since each single insert shifts the rows below it.
constexpr size_t LimiteInsercaoUnitaria = 32;
// Up to this many row ranges are removed one by one; more are compacted
// in a single pass.
constexpr size_t LimiteRemocaoUnitaria = 32;
} // namespace

TListaCartoes::TListaCartoes(bool ordenada, QObject *pai) : QAbstractListModel(pai), m_ordenada(ordenada) {}

const QCollator &TListaCartoes::Colacao()
{
    // Built once, at the first call, from the default locale. It ignores case but keeps
    // punctuation, and sorts digits as text, not as numbers.
    static const QCollator colacao = [] {
        QCollator c{QLocale()};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        c.setIgnorePunctuation(false);
        return c;
    }();
    return colacao;
}

TListaCartoes::TItem TListaCartoes::CriaItem(const QString &texto)
{
    return TItem{texto, Colacao().sortKey(texto)};
}

int TListaCartoes::rowCount(const QModelIndex &pai) const
{
    // A flat list: any valid parent has no child rows.
    return pai.isValid() ? 0 : Count();
}

QVariant TListaCartoes::data(const QModelIndex &indice, int papel) const
{
    // A row past the end gives an empty variant instead of reading outside the vector.
    if (!indice.isValid() || indice.row() >= Count())
        return {};
    if (papel == Qt::DisplayRole || papel == Qt::ToolTipRole)
        return Texto(indice.row());
    return {};
}

void TListaCartoes::Carrega(TItens itens)
{
    // A stable sort keeps items with equal keys in the order given.
    if (m_ordenada)
        std::stable_sort(itens.begin(), itens.end(), Antes);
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
    m_itens.clear();
    endResetModel();
    return itens;
}

TListaCartoes::TItens TListaCartoes::RetiraDeBaixoParaCima(const TFaixas &faixas)
{
    TItens retirados;
    size_t total = 0;
    for (const auto &[primeira, ultima] : faixas)
        total += size_t(ultima - primeira + 1);
    retirados.reserve(total);
    // Walks from the last range and its last row, so {1,2} and {5,5} hand over rows 5, 2 and 1 in
    // that order.
    for (auto f = faixas.rbegin(); f != faixas.rend(); ++f)
        for (int linha = f->second; linha >= f->first; --linha)
            retirados.push_back(std::move(m_itens[size_t(linha)]));

    if (faixas.size() <= LimiteRemocaoUnitaria) {
        // Removing from the bottom up keeps the row numbers of the ranges above still valid.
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
    // Copies the rows before each range and jumps past it. With {1,2} and {5,5} in seven rows,
    // rows 0, 3, 4 and 6 remain.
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
    // upper_bound places the new item after any equal keys, as a stable order would.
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
        // An empty list takes the vector whole, with no move per item.
        if (m_itens.empty())
            m_itens = std::move(itens);
        else
            std::move(itens.begin(), itens.end(), std::back_inserter(m_itens));
        endInsertRows();
        return {};
    }
    // Per-row inserts keep the view's selection by themselves, so no row map is returned.
    if (itens.size() <= LimiteInsercaoUnitaria) {
        for (TItem &item : itens)
            InsereNoLugar(std::move(item));
        return {};
    }

    // The merge below needs the new items sorted as well.
    std::stable_sort(itens.begin(), itens.end(), Antes);
    beginResetModel();
    std::vector<int> novaLinha(m_itens.size());
    TItens juntos;
    juntos.reserve(m_itens.size() + itens.size());
    size_t velho = 0, novo = 0;
    while (velho < m_itens.size() || novo < itens.size()) {
        // An old item stays before a new one of equal key, as a single insert would leave it.
        const bool tomaVelho = novo == itens.size() || (velho < m_itens.size() && !Antes(itens[novo], m_itens[velho]));
        if (tomaVelho) {
            // Records where old row velho lands; new items get no entry, so the vector is sized by
            // the old count.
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
