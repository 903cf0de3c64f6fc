/*
 * Runs printing as a chain of nested dialogs. Imprime checks the paper and opens the card chooser.
 * The chooser's OK copies the chosen cards into a work file with progress, then opens a
 * confirmation. The confirmation's OK prints the report from that work file. Each OK callback runs
 * while its dialog is still open, so each progress dialog is parented to the dialog on top. The
 * output device and clock set by DefineSaida are file-wide statics shared by every instance.
 */
#include "window/TComandosImpressao.h"

#include "dialogs/TConfirmacaoRelatorio.h"
#include "dialogs/TEscolhaCartoes.h"
#include "print/TArquivoTrabalhoImpressao.h"
#include "print/TExigenciaPapel.h"
#include "print/TImpressora.h"
#include "print/TRelatorioCartoes.h"
#include "session/TSessaoCartoes.h"
#include "session/TUsoArquivo.h"
#include "widgets/TDialogos.h"
#include "widgets/TProgresso.h"
#include "window/LigaComando.h"

#include <QAction>
#include <utility>
#include <vector>

namespace {
// Null and empty unless DefineSaida sets them. Every report receives them as they are.
TDispositivoImpressao *DispositivoDefinido = nullptr;
std::function<QDateTime()> RelogioDefinido;
} // namespace

TComandosImpressao::TComandosImpressao(TSessaoCartoes &sessao, QWidget *janela, QAction *imprimir,
                                       QAction *configurarImpressora)
    : QObject(janela), m_sessao(sessao), m_janela(janela)
{
    LigaComando(imprimir, janela, [this] { Imprime(); });
    LigaComando(configurarImpressora, janela, [this] { ConfiguraImpressora(); });
}

void TComandosImpressao::DefineSaida(TDispositivoImpressao *dispositivo, std::function<QDateTime()> relogio)
{
    DispositivoDefinido = dispositivo;
    RelogioDefinido = std::move(relogio);
}

void TComandosImpressao::Imprime()
{
    TExigenciaPapel::Exige(TImpressora::Instancia().Printer().pageLayout());
    // Conclui is reached only when no step before it throws.
    TUsoArquivo uso(m_sessao);
    TEscolhaCartoes escolha(m_sessao.Arquivo(), m_sessao.Registro(),
                            {QStringLiteral("Imprime Cartões"), QStringLiteral("Cartões para Imprimir:")},
                            [this](TEscolhaCartoes &e) { ImprimeEscolhidos(e); }, m_janela);
    // Listed before it is shown: a failure while listing ends the command.
    if (escolha.ListaCartoes())
        TDialogos::Atual().Executa(escolha);
    uso.Conclui();
}

void TComandosImpressao::ConfiguraImpressora()
{
    TDialogos::Atual().ConfiguraImpressora(m_janela, TImpressora::Instancia().Printer());
}

void TComandosImpressao::ImprimeEscolhidos(TEscolhaCartoes &escolha)
{
    TArquivoTrabalhoImpressao trabalho(m_sessao.Caminho());
    const std::vector<qint64> registros = escolha.Registros();
    {
        // The inner scope ends the progress, and with it the busy cursor, before the confirmation
        // opens.
        TProgresso progresso(&escolha, QStringLiteral("Copiando os cartões escolhidos..."), true);
        // A copy that fails or is stopped ends the command before any confirmation.
        if (!trabalho.Copia(m_sessao.Arquivo(), m_sessao.Registro(), registros, progresso.Relato()))
            return;
    }
    TConfirmacaoRelatorio confirmacao(
        qint64(registros.size()),
        [this, &trabalho](TConfirmacaoRelatorio &dialogo) { ImprimeRelatorio(dialogo, trabalho); }, &escolha);
    TDialogos::Atual().Executa(confirmacao);
    // Runs after the confirmation closes, whether it was accepted or not.
    trabalho.Remove();
}

void TComandosImpressao::ImprimeRelatorio(TConfirmacaoRelatorio &confirmacao, TArquivoTrabalhoImpressao &trabalho)
{
    // The report reads the work copy, not the session's card file, and is labelled with the
    // session's file name.
    TRelatorioCartoes relatorio(trabalho.Arquivo(), trabalho.Registro(), m_sessao.NomeArquivo(),
                                DispositivoDefinido, RelogioDefinido);
    // Nothing reaches the printer or the file before the report ends, so
    // stopping midway leaves everything as it was.
    TProgresso progresso(&confirmacao, QStringLiteral("Imprimindo os cartões..."), true);
    relatorio.Imprime(progresso.Relato());
}
