#pragma once

#include "dialogs/TListaCartoes.h"
#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"

#include <QDialog>

class QLabel;
class QListView;
class QPushButton;
class QToolButton;

// Print selection: every card on the left, the cards to print on the right.
class TEscolhaCartoes : public QDialog
{
    Q_OBJECT

public:
    explicit TEscolhaCartoes(QWidget *pai = nullptr);
    ~TEscolhaCartoes() override;

    QListView *SrcList = nullptr;
    QListView *DstList = nullptr;
    QLabel *SrcLabel = nullptr;
    QLabel *DstLabel = nullptr;
    QToolButton *ButInclui = nullptr;
    QToolButton *ButIncluiTudo = nullptr;
    QToolButton *ButExclui = nullptr;
    QToolButton *ButExcluiTudo = nullptr;
    QPushButton *ButCancela = nullptr;
    QPushButton *ButOk = nullptr;

    // The report reads the work file through these while it is shown.
    TCartao RegImpressao;
    TArquivoRegistros ArqImpressao;

    // Lists every card of the open card file. The print command runs it
    // before showing the dialog, so that a failure ends the command; false
    // when the user stopped it.
    bool FormShow();
    void ButIncluiClick();
    void ButExcluiClick();
    void ButIncluiTudoClick();
    void ExcAllBtnClick();
    void ButOkClick();

    TListaCartoes &ItensSrc() { return *m_src; }
    TListaCartoes &ItensDst() { return *m_dst; }
    // "Nome {Numero}".
    static QString TextoItem(const TCartao &cartao);

protected:
    // Enter, Insert and Delete on the lists move the selected cards.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CriaControles();
    int PrimeiroSelecionado(QListView *lista) const;
    void MoveSelecionados(QListView *origem, QListView *destino);
    void SelecionaItem(QListView *lista, int indice);
    void AtualizaBotoes();
    TListaCartoes &Modelo(QListView *lista) const;
    // Selected rows as ordered, disjoint ranges.
    TListaCartoes::TFaixas FaixasSelecionadas(QListView *lista) const;
    void Recebe(QListView *lista, TListaCartoes::TItens itens);
    // Copies the chosen cards into the work file; false when the user
    // stopped it.
    bool GravaTrabalho();
    void MostraRelatorio();

    TListaCartoes *m_src = nullptr;
    TListaCartoes *m_dst = nullptr;
};

extern TEscolhaCartoes *F_Imprime;
