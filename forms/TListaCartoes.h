#pragma once

#include <QAbstractListModel>
#include <QCollator>
#include <QCollatorSortKey>
#include <QString>
#include <utility>
#include <vector>

// The items of one list of the print selection: card texts such as
// "Ana Lima {7}". A sorted list keeps them in the user's collation without
// regard to case; an unsorted one in the order they were added.
//
// Each item carries its collation key, made once when the card is listed,
// so that sorting, moving and inserting never compare texts again.
class TListaCartoes : public QAbstractListModel
{
    Q_OBJECT

public:
    struct TItem
    {
        QString Texto;
        QCollatorSortKey Chave;
    };
    using TItens = std::vector<TItem>;
    // Rows first to last, each as [first, last].
    using TFaixas = std::vector<std::pair<int, int>>;

    TListaCartoes(bool ordenada, QObject *pai = nullptr);

    static TItem CriaItem(const QString &texto);
    static bool Antes(const TItem &a, const TItem &b) { return a.Chave.compare(b.Chave) < 0; }

    bool Ordenada() const { return m_ordenada; }
    int Count() const { return int(m_itens.size()); }
    const QString &Texto(int linha) const { return m_itens[size_t(linha)].Texto; }

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;

    // Replaces every item; a sorted list sorts them once.
    void Carrega(TItens itens);
    void Limpa();
    // Removes every item and hands them over in their order.
    TItens RetiraTodos();
    // Removes the rows of `faixas` and hands them over from the last row to
    // the first.
    TItens RetiraDeBaixoParaCima(const TFaixas &faixas);
    // Adds items in the given order: at their sorted places in a sorted
    // list, at the end of an unsorted one. When a sorted list takes many
    // items at once it is rebuilt in one pass; the new row of every old row
    // is then returned so that the caller can carry the selection over.
    std::vector<int> Adiciona(TItens itens);

private:
    static const QCollator &Colacao();
    void InsereNoLugar(TItem item);

    bool m_ordenada;
    TItens m_itens;
};
