// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commands/TComandosImpressao.h"

#include "dialogs/TConfirmacaoRelatorio.h"
#include "dialogs/TEscolhaCartoes.h"
#include "print/TArquivoTrabalhoImpressao.h"
#include "print/TDispositivoQt.h"
#include "print/TEstadoImpressora.h"
#include "print/TExigenciaPapel.h"
#include "print/TImpressora.h"
#include "print/TRelatorioCartoes.h"
#include "session/TSessaoCartoes.h"
#include "session/TTrabalhoArquivo.h"
#include "widgets/NomesObjetos.h"
#include "widgets/Protege.h"
#include "widgets/TDialogos.h"
#include "widgets/TProgresso.h"
#include "window/commands/LigaComando.h"
#include "window/commands/TListagemCartoes.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <utility>
#include <vector>

namespace {
TDispositivoImpressao *DispositivoDefinido = nullptr;
std::function<QDateTime()> RelogioDefinido;

// The preview shows; printing is the "Imprimir" command's, with its
// confirmation and its spooler, so the preview's own print and page setup
// buttons go.
void SoVisualiza(QPrintPreviewDialog &previa)
{
    const QStringList retirar{QCoreApplication::translate("QPrintPreviewDialog", "Print"),
                              QCoreApplication::translate("QPrintPreviewDialog", "Page setup")};
    for (QAction *acao : previa.findChildren<QAction *>())
        if (retirar.contains(acao->text().remove(u'&')))
            acao->setVisible(false);
}
} // namespace

TComandosImpressao::TComandosImpressao(TSessaoCartoes &sessao, QWidget *janela, QAction *imprimir,
                                       QAction *configurarImpressora)
    : QObject(janela), m_sessao(sessao), m_janela(janela)
{
    auto *visualizar = new QAction(QStringLiteral("&Visualizar Impressão"), janela);
    visualizar->setObjectName(QLatin1String(objeto::VisualizarImpressao));
    visualizar->setToolTip(QStringLiteral("Visualizar Impressão"));
    visualizar->setEnabled(imprimir->isEnabled());
    connect(imprimir, &QAction::enabledChanged, visualizar, &QAction::setEnabled);
    for (QObject *lugar : imprimir->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(lugar)) {
            const QList<QAction *> acoes = menu->actions();
            const qsizetype i = acoes.indexOf(imprimir);
            menu->insertAction(i + 1 < acoes.size() ? acoes[i + 1] : nullptr, visualizar);
        }
    }
    LigaComando(imprimir, janela, [this] { Escolhe(TFim::Imprime); });
    LigaComando(visualizar, janela, [this] { Escolhe(TFim::Visualiza); });
    LigaComando(configurarImpressora, janela, [this] { ConfiguraImpressora(); });
}

void TComandosImpressao::DefineSaida(TDispositivoImpressao *dispositivo, std::function<QDateTime()> relogio)
{
    DispositivoDefinido = dispositivo;
    RelogioDefinido = std::move(relogio);
}

void TComandosImpressao::Escolhe(TFim fim)
{
    TExigenciaPapel::Exige(TImpressora::Instancia().Printer().pageLayout());
    TTrabalhoArquivo trabalho(m_sessao);
    const QString titulo = fim == TFim::Imprime ? QStringLiteral("Imprime Cartões")
                                                : QStringLiteral("Visualizar Impressão");
    // Listed before the chooser is shown: a failure while listing ends the command.
    if (auto itens = TListagemCartoes::Lista(trabalho, m_janela)) {
        TEscolhaCartoes escolha(
            {titulo, QStringLiteral("Cartões para Imprimir:")}, std::move(*itens),
            [this, fim, &trabalho](TEscolhaCartoes &e) { ImprimeEscolhidos(e, fim, trabalho); }, m_janela);
        TDialogos::Atual().Executa(escolha);
    }
    trabalho.Conclui();
}

void TComandosImpressao::ConfiguraImpressora()
{
    QPrinter &impressora = TImpressora::Instancia().Printer();
    TDialogos::Atual().ConfiguraImpressora(m_janela, impressora);
    TEstadoImpressora::Captura(impressora).Lembra();
}

void TComandosImpressao::ImprimeEscolhidos(TEscolhaCartoes &escolha, TFim fim, TTrabalhoArquivo &cartoes)
{
    TArquivoTrabalhoImpressao trabalho(m_sessao.Caminho());
    const std::vector<qint64> registros = escolha.Registros();
    {
        TProgresso progresso(&escolha, QStringLiteral("Copiando os cartões escolhidos..."), true);
        if (!trabalho.Copia([&cartoes](qint64 registro) { return cartoes.Le(registro); }, registros,
                            progresso.Relato()))
            return;
    }
    if (fim == TFim::Visualiza) {
        Visualiza(escolha, trabalho);
    } else {
        const TConfirmacaoRelatorio::TResumo resumo{qint64(registros.size()), trabalho.Excluidos(),
                                                    TImpressora::Instancia().Destino()};
        TConfirmacaoRelatorio confirmacao(
            resumo, [this, &trabalho](TConfirmacaoRelatorio &dialogo) { ImprimeRelatorio(dialogo, trabalho); },
            &escolha);
        TDialogos::Atual().Executa(confirmacao);
    }
    trabalho.Remove();
}

void TComandosImpressao::ImprimeRelatorio(TConfirmacaoRelatorio &confirmacao, TArquivoTrabalhoImpressao &trabalho)
{
    TImpressora::Instancia().Dispositivo().DefineArquivoCartoes(m_sessao.Caminho());
    TRelatorioCartoes relatorio(trabalho.Arquivo(), m_sessao.NomeArquivo(), DispositivoDefinido, RelogioDefinido);
    // Nothing reaches the printer or the file before the report ends, so
    // stopping midway leaves everything as it was.
    TProgresso progresso(&confirmacao, QStringLiteral("Imprimindo os cartões..."), true);
    relatorio.Imprime(progresso.Relato());
}

void TComandosImpressao::Visualiza(TEscolhaCartoes &escolha, TArquivoTrabalhoImpressao &trabalho)
{
    QPrintPreviewDialog previa(&TImpressora::Instancia().Printer(), &escolha);
    previa.setObjectName(QStringLiteral("VisualizacaoImpressao"));
    previa.setWindowTitle(QStringLiteral("Visualizar Impressão - %1").arg(m_sessao.NomeArquivo()));
    SoVisualiza(previa);
    connect(&previa, &QPrintPreviewDialog::paintRequested, &previa, [this, &previa, &trabalho](QPrinter *impressora) {
        Protege(&previa, [this, impressora, &trabalho] { DesenhaPrevia(*impressora, trabalho); });
    });
    TDialogos::Atual().Executa(previa);
}

void TComandosImpressao::DesenhaPrevia(QPrinter &impressora, TArquivoTrabalhoImpressao &trabalho)
{
    // The same report and engine as printing, on the preview's pages.
    TDispositivoQt direto(impressora, TDispositivoQt::TModo::Direto);
    TRelatorioCartoes relatorio(trabalho.Arquivo(), m_sessao.NomeArquivo(),
                                DispositivoDefinido ? DispositivoDefinido : &direto, RelogioDefinido);
    relatorio.Imprime();
}
