// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QPrinter;
class QWidget;
class TArquivoTrabalhoImpressao;
class TConfirmacaoRelatorio;
class TDispositivoImpressao;
class TEscolhaCartoes;
class TSessaoCartoes;
class TTrabalhoArquivo;

// "&Imprimir", "&Visualizar Impressão" and "Co&nfigurar Impressora" of the
// "Arquivo" menu: the printer setup (remembered across runs), and the report
// of the cards the user chooses from the card file, printed or shown in a
// print preview laid out exactly as it prints.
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

private:
    enum class TFim { Imprime, Visualiza };
    void Escolhe(TFim fim);
    void ConfiguraImpressora();
    // The chooser's OK: the chosen cards go to the work file, and the report
    // is printed from it once confirmed, or previewed. The work file goes on
    // every path.
    void ImprimeEscolhidos(TEscolhaCartoes &escolha, TFim fim, TTrabalhoArquivo &cartoes);
    // The confirmation's OK.
    void ImprimeRelatorio(TConfirmacaoRelatorio &confirmacao, TArquivoTrabalhoImpressao &trabalho);
    void Visualiza(TEscolhaCartoes &escolha, TArquivoTrabalhoImpressao &trabalho);
    // Lays the report out on the preview's printer.
    void DesenhaPrevia(QPrinter &impressora, TArquivoTrabalhoImpressao &trabalho);

    TSessaoCartoes &m_sessao;
    QWidget *m_janela;
};
