#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QWidget;
class TArquivoRegistros;
class TArquivoTrabalhoImpressao;
class TCartao;
class TConfirmacaoRelatorio;
class TDispositivoImpressao;
class TEscolhaCartoes;

// "&Imprimir" and "Co&nfigurar Impressora" of the "Arquivo" menu: the
// printer setup, and the report of the cards the user chooses from the card
// file. Made once by the album window, which owns it; its name is
// "ComandosImpressao".
class TComandosImpressao : public QObject
{
    Q_OBJECT

public:
    // The card file the cards are chosen from.
    struct TCartoes
    {
        TArquivoRegistros &Arquivo;
        // The buffer its cards are read into; it keeps the last one read.
        TCartao &Registro;
        std::function<QString()> Caminho;
        // Opens the card file for one command, or raises.
        std::function<void()> Abre;
    };

    // `janela` is the parent of the command's dialogs and error boxes.
    TComandosImpressao(QWidget *janela, QAction *imprimir, QAction *configurarImpressora, TCartoes cartoes);

    // Where reports go and the moment their date line tells: by default the
    // process's printer and the clock.
    void DefineSaida(TDispositivoImpressao *dispositivo, std::function<QDateTime()> relogio);

private:
    void ImprimirClick();
    void ConfigurarImpressoraClick();
    // The chooser's OK: the chosen cards go to the work file, and the report
    // is printed from it once confirmed. The work file goes on every path.
    void ImprimeEscolhidos(TEscolhaCartoes &escolha);
    // The confirmation's OK.
    void ImprimeRelatorio(TConfirmacaoRelatorio &confirmacao, TArquivoTrabalhoImpressao &trabalho);

    QWidget *m_janela;
    TCartoes m_cartoes;
    TDispositivoImpressao *m_dispositivo = nullptr;
    std::function<QDateTime()> m_relogio;
};
