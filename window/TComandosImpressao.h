#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QWidget;
class TArquivoTrabalhoImpressao;
class TConfirmacaoRelatorio;
class TDispositivoImpressao;
class TEscolhaCartoes;
class TSessaoCartoes;

// "&Imprimir" and "Co&nfigurar Impressora" of the "Arquivo" menu: the
// printer setup, and the report of the cards the user chooses from the card
// file.
class TComandosImpressao : public QObject
{
    Q_OBJECT

public:
    // `janela` is the parent of the command's dialogs and error boxes.
    TComandosImpressao(TSessaoCartoes &sessao, QWidget *janela, QAction *imprimir, QAction *configurarImpressora);

    // Where every report goes and the moment its date line tells (tests):
    // by default, none, the process's printer and the clock.
    static void DefineSaida(TDispositivoImpressao *dispositivo, std::function<QDateTime()> relogio);

private:
    void Imprime();
    void ConfiguraImpressora();
    // The chooser's OK: the chosen cards go to the work file, and the report
    // is printed from it once confirmed. The work file goes on every path.
    void ImprimeEscolhidos(TEscolhaCartoes &escolha);
    // The confirmation's OK.
    void ImprimeRelatorio(TConfirmacaoRelatorio &confirmacao, TArquivoTrabalhoImpressao &trabalho);

    TSessaoCartoes &m_sessao;
    QWidget *m_janela;
};
