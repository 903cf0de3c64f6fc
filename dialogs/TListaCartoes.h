// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QCollator>
#include <QColor>
#include <QtGlobal>
#include <QString>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The items of one list of the print selection: card texts such as
// "Ana Lima {7}". A sorted list keeps them in the user's collation without
// regard to case; an unsorted one in the order they were added.
//
// Each item carries a key made once when the card is listed: the primary
// collation weight of each character, one byte each, held inline so that
// sorting a million items costs no allocation and no pointer chasing. The
// weights are those of the collator itself, learnt from it once; a text
// with a character whose weight is not a single primary (ligatures,
// ignorables, symbols) and two texts of equal weights are compared by the
// collator.
class TListaCartoes : public QAbstractListModel
{
    Q_OBJECT

public:
    struct TChave
    {
        static constexpr int Capacidade = 46; // 30-character name, " {", number, "}"
        std::array<std::uint8_t, Capacidade> Pesos{};
        std::uint8_t Tamanho = 0;
        bool Simples = false;
    };
    struct TItem
    {
        QString Texto;
        TChave Chave;
        // The card's record in the card file. The number shown in the text
        // is the card's own Numero, which need not match it.
        qint64 Registro = -1;
        // Marked as deleted: shown with a mark and in its own colour, and
        // left out of a report.
        bool Excluido = false;
    };
    using TItens = std::vector<TItem>;
    // Rows first to last, each as [first, last].
    using TFaixas = std::vector<std::pair<int, int>>;

    TListaCartoes(bool ordenada, QObject *pai = nullptr);

    static TItem CriaItem(QString texto, qint64 registro, bool excluido = false);
    // What a list shows for an item: its text, with " (excluído)" after the
    // name of a deleted card.
    static QString TextoVisivel(const TItem &item);
    // The sorted list's order: the user's collation without regard to case.
    static bool Antes(const TItem &a, const TItem &b);
    static const QCollator &Colacao();

    int Count() const { return int(m_itens.size()); }
    const QString &Texto(int linha) const { return m_itens[size_t(linha)].Texto; }
    bool Excluido(int linha) const { return m_itens[size_t(linha)].Excluido; }
    // The text colour of deleted cards; none leaves the view's own.
    void DefineCorExcluido(const QColor &cor) { m_corExcluido = cor; }
    qint64 Registro(int linha) const { return m_itens[size_t(linha)].Registro; }

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;

    // Replaces every item; a sorted list sorts them once.
    void Carrega(TItens itens);
    void Limpa();
    // Removes every item and hands them over in their order.
    TItens RetiraTodos();
    // Removes the rows of `faixas` and hands them over in their order, top
    // to bottom.
    TItens Retira(const TFaixas &faixas);
    // Adds items in the given order: at their sorted places in a sorted
    // list, at the end of an unsorted one. When a sorted list takes many
    // items at once it is rebuilt in one pass; the new row of every old row
    // is then returned so that the caller can carry the selection over.
    std::vector<int> Adiciona(TItens itens);

private:
    void InsereNoLugar(TItem item);

    bool m_ordenada;
    TItens m_itens;
    QColor m_corExcluido;
};
