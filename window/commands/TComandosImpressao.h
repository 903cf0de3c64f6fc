// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/TConfirmacaoRelatorio.h"
#include "dialogs/TListaCartoes.h"

#include <QDateTime>
#include <QObject>
#include <QPageLayout>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QPrinter;
class QWidget;
class TArquivoTrabalhoImpressao;
class TDispositivoImpressao;
class TEscolhaCartoes;
class TSessaoCartoes;

// "&Imprimir", "&Visualizar Impressão" and "Co&nfigurar Impressora" of the
// "Arquivo" menu: the printer setup (remembered across runs), and the report
// of the cards the user chooses from the card file, printed or shown in a
// print preview laid out exactly as it prints. The preview's print button
// prints through the same confirmation. The cards chosen stay chosen for
// the next report of the same file in this window.
class TComandosImpressao : public QObject
{
    Q_OBJECT

public:
    // `janela` is the parent of the command's dialogs and error boxes. The
    // preview's action is made here and put after `imprimir` in its menus.
    TComandosImpressao(TSessaoCartoes &sessao, QWidget *janela, QAction *imprimir, QAction *configurarImpressora);

    // Where every report goes and the moment its date line tells (tests):
    // by default, none, the process's printer and the clock. The preview
    // draws on the same device when one is given.
    static void DefineSaida(TDispositivoImpressao *dispositivo, std::function<QDateTime()> relogio);
    // The most pages the preview holds (tests); 0 restores the default. A
    // longer report is counted whole, and the preview says how many pages
    // it has and that printing gives them all.
    static void DefineLimitePrevia(std::int32_t paginas);
    // The preview's line over its pages when it holds only the first ones.
    static QString AvisoPaginas(std::int32_t mostradas, std::optional<qint64> total);

private:
    enum class TFim { Imprime, Visualiza };
    void Escolhe(TFim fim);
    void ConfiguraImpressora();
    // The chooser's OK: the chosen cards go to the work file, and the report
    // is printed from it once confirmed, or previewed. The work file goes on
    // every path.
    void ImprimeEscolhidos(TEscolhaCartoes &escolha, TFim fim);
    // The confirmation over `pai`, and the report printed on its OK; true
    // when it was confirmed.
    bool Confirma(QWidget *pai, TArquivoTrabalhoImpressao &trabalho, const TConfirmacaoRelatorio::TResumo &resumo);
    // The confirmation's OK; the status line says where the report went.
    void ImprimeRelatorio(TConfirmacaoRelatorio &confirmacao, TArquivoTrabalhoImpressao &trabalho,
                          const TConfirmacaoRelatorio::TResumo &resumo);
    // The pages of the report on a paper, or none when the count was stopped.
    struct TContagem
    {
        QPageLayout Papel;
        std::optional<qint64> Paginas;
    };
    void Visualiza(TEscolhaCartoes &escolha, TArquivoTrabalhoImpressao &trabalho,
                   const TConfirmacaoRelatorio::TResumo &resumo);
    // Lays the whole report out on `impressora`'s paper without drawing it,
    // under a progress dialog over `pai` that can stop it.
    TContagem ContaPaginas(QWidget *pai, QPrinter &impressora, TArquivoTrabalhoImpressao &trabalho);
    // Lays the report's first pages out on the preview's printer and says
    // in `aviso` how many the report has when they are not all shown.
    void DesenhaPrevia(QPrinter &impressora, TArquivoTrabalhoImpressao &trabalho, TContagem &contagem, QLabel &aviso);

    // The records of the last choice that still hold the cards they held,
    // told by the text each had in the list.
    std::vector<qint64> EscolhaAnterior(const TListaCartoes::TItens &itens) const;
    void LembraEscolha(const TEscolhaCartoes &escolha);

    TSessaoCartoes &m_sessao;
    QWidget *m_janela;
    QString m_arquivoEscolhido;                               // the file the last choice was made in
    std::vector<std::pair<qint64, std::size_t>> m_escolhidos; // record, hash of its list text
};
