#include "window/TComandosImpressao.h"

#include "widgets/Protege.h"
#include "widgets/TDialogos.h"
#include "widgets/TProgresso.h"
#include "dialogs/TConfirmacaoRelatorio.h"
#include "dialogs/TEscolhaCartoes.h"
#include "print/TArquivoTrabalhoImpressao.h"
#include "print/TExigenciaPapel.h"
#include "print/TImpressora.h"
#include "print/TRelatorioCartoes.h"

#include <QAction>
#include <utility>
#include <vector>

namespace {
QString NomeSemPasta(const QString &caminho)
{
    return caminho.mid(caminho.lastIndexOf(u'/') + 1);
}
} // namespace

TComandosImpressao::TComandosImpressao(QWidget *janela, QAction *imprimir, QAction *configurarImpressora,
                                       TCartoes cartoes)
    : QObject(janela), m_janela(janela), m_cartoes(std::move(cartoes))
{
    setObjectName(QStringLiteral("ComandosImpressao"));
    connect(imprimir, &QAction::triggered, this, [this] { Protege(m_janela, [this] { ImprimirClick(); }); });
    connect(configurarImpressora, &QAction::triggered, this,
            [this] { Protege(m_janela, [this] { ConfigurarImpressoraClick(); }); });
}

void TComandosImpressao::DefineSaida(TDispositivoImpressao *dispositivo, std::function<QDateTime()> relogio)
{
    m_dispositivo = dispositivo;
    m_relogio = std::move(relogio);
}

void TComandosImpressao::ImprimirClick()
{
    TExigenciaPapel::Exige(TImpressora::Instancia().Printer().pageLayout());
    m_cartoes.Abre();
    TEscolhaCartoes escolha(m_cartoes.Arquivo, m_cartoes.Registro,
                            {QStringLiteral("Imprime Cartões"), QStringLiteral("Cartões para Imprimir:")},
                            [this](TEscolhaCartoes &e) { ImprimeEscolhidos(e); }, m_janela);
    // Listed before it is shown: a failure while listing ends the command.
    if (escolha.ListaCartoes())
        TDialogos::Atual().Executa(escolha);
    m_cartoes.Arquivo.Fecha();
}

void TComandosImpressao::ConfigurarImpressoraClick()
{
    TDialogos::Atual().ConfiguraImpressora(m_janela, TImpressora::Instancia().Printer());
}

void TComandosImpressao::ImprimeEscolhidos(TEscolhaCartoes &escolha)
{
    TArquivoTrabalhoImpressao trabalho(m_cartoes.Caminho());
    const std::vector<qint64> registros = escolha.Registros();
    {
        TProgresso progresso(&escolha, QStringLiteral("Copiando os cartões escolhidos..."), true);
        if (!trabalho.Copia(m_cartoes.Arquivo, m_cartoes.Registro, registros, progresso.Relato()))
            return;
    }
    TConfirmacaoRelatorio confirmacao(
        qint64(registros.size()),
        [this, &trabalho](TConfirmacaoRelatorio &dialogo) { ImprimeRelatorio(dialogo, trabalho); }, &escolha);
    TDialogos::Atual().Executa(confirmacao);
    trabalho.Remove();
}

void TComandosImpressao::ImprimeRelatorio(TConfirmacaoRelatorio &confirmacao, TArquivoTrabalhoImpressao &trabalho)
{
    TRelatorioCartoes relatorio(trabalho.Arquivo(), trabalho.Registro(), NomeSemPasta(m_cartoes.Caminho()),
                                m_dispositivo, m_relogio);
    // Nothing reaches the printer or the file before the report ends, so
    // stopping midway leaves everything as it was.
    TProgresso progresso(&confirmacao, QStringLiteral("Imprimindo os cartões..."), true);
    relatorio.Imprime(progresso.Relato());
}
