// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/TListaCartoes.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class QLabel;
class QListView;
class QPushButton;
class QToolButton;
class TCartao;

// Chooses cards and their order among the items it is given: every card on
// the left, the chosen ones on the right. The buttons, Enter, Insert, Delete and
// a double-click move them. Printing and export both choose with it.
class TEscolhaCartoes : public QDialog
{
    Q_OBJECT

public:
    struct TTextos
    {
        QString Titulo;     // of the window
        QString Escolhidos; // the caption over the chosen cards
    };
    // What OK does with the choice; the dialog closes with OK after it,
    // whether it succeeded or failed (a failure is shown in the error box
    // over this dialog). None: OK only closes with the choice.
    using TAcaoOk = std::function<void(TEscolhaCartoes &escolha)>;

    // `disponiveis`: every card of the file, in its order (CriaItem with
    // TextoItem).
    TEscolhaCartoes(const TTextos &textos, TListaCartoes::TItens disponiveis, TAcaoOk aoConfirmar = {},
                    QWidget *pai = nullptr);

    // The records of the chosen cards, top to bottom.
    std::vector<qint64> Registros() const;
    // Their texts, in the same order.
    QStringList Textos() const;
    // Moves the cards of `registros` to the chosen ones, in that order
    // (a choice made before); records not listed are passed over.
    void Escolhe(const std::vector<qint64> &registros);

    // "Nome {Numero}".
    static QString TextoItem(const TCartao &cartao);

protected:
    // Enter, Insert and Delete on the lists move the selected cards.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CriaControles(const TTextos &textos, const TListaCartoes::TItens &itens);
    // The list width that shows the longest of `itens` whole.
    int LarguraNecessaria(const TListaCartoes::TItens &itens) const;
    // The widest a list may open, for the dialog to fit the screen.
    int ColunaMaxima() const;
    void LigaControles(TAcaoOk aoConfirmar);
    void IncluiSelecionados();
    void RetiraSelecionados();
    void IncluiTodos();
    void RetiraTodos();
    int PrimeiroSelecionado(QListView *lista) const;
    void MoveSelecionados(QListView *origem, QListView *destino);
    void SelecionaItem(QListView *lista, int indice);
    void AtualizaBotoes();
    TListaCartoes &Modelo(QListView *lista) const;
    // Selected rows as ordered, disjoint ranges.
    TListaCartoes::TFaixas FaixasSelecionadas(QListView *lista) const;
    void Recebe(QListView *lista, TListaCartoes::TItens itens);

    TListaCartoes *m_disponiveis = nullptr;
    TListaCartoes *m_escolhidos = nullptr;
    QLabel *m_rotuloDisponiveis = nullptr;
    QLabel *m_rotuloEscolhidos = nullptr;
    QListView *m_listaDisponiveis = nullptr;
    QListView *m_listaEscolhidos = nullptr;
    QToolButton *m_inclui = nullptr;
    QToolButton *m_incluiTodos = nullptr;
    QToolButton *m_retira = nullptr;
    QToolButton *m_retiraTodos = nullptr;
    QPushButton *m_cancela = nullptr;
    QPushButton *m_ok = nullptr;
};
