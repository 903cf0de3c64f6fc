#include "window/commands/TComandosTroca.h"

#include "dialogs/TDialogoExporta.h"
#include "dialogs/TDialogoResumoImportacao.h"
#include "dialogs/TEscolhaCartoes.h"
#include "exchange/TExportacao.h"
#include "exchange/TImportacao.h"
#include "session/TSessaoCartoes.h"
#include "session/TUsoArquivo.h"
#include "base/EErro.h"
#include "widgets/TDialogos.h"
#include "widgets/TProgresso.h"
#include "window/commands/LigaComando.h"

#include <QAction>
#include <QFileInfo>

TComandosTroca::TComandosTroca(TSessaoCartoes &sessao, QWidget *janela, QAction *exportar, QAction *importar)
    : QObject(janela), m_sessao(sessao), m_janela(janela)
{
    LigaComando(exportar, janela, [this] { Exporta(); });
    LigaComando(importar, janela, [this] { Importa(); });
    for (QAction *acao : {exportar, importar}) {
        acao->setEnabled(false);
        connect(&sessao, &TSessaoCartoes::AberturaMudou, acao, &QAction::setEnabled);
    }
}

void TComandosTroca::Exporta()
{
    TDialogos &dialogos = TDialogos::Atual();
    TDialogoExporta escolha(m_janela);
    if (dialogos.Executa(escolha) != QDialog::Accepted)
        return;
    TExportacao::TOpcoes opcoes = escolha.Opcoes();

    TUsoArquivo uso(m_sessao);
    if (escolha.PorEscolha()) {
        // OK only chooses: the cards and their order.
        TEscolhaCartoes selecao(m_sessao.Arquivo(), m_sessao.Registro(),
                                {QStringLiteral("Exporta Cartões"), QStringLiteral("Cartões para Exportar:")}, {},
                                m_janela);
        if (!selecao.ListaCartoes() || dialogos.Executa(selecao) != QDialog::Accepted)
            return;
        const std::vector<qint64> registros = selecao.Registros();
        opcoes.Registros.emplace(registros.begin(), registros.end());
    }

    const bool vcard = opcoes.Tipo == TExportacao::VCard;
    const QString destino = dialogos.SalvaExportacao(
        m_janela, vcard ? QStringLiteral("vCard (*.vcf)") : QStringLiteral("CSV (*.csv)"),
        vcard ? QStringLiteral("vcf") : QStringLiteral("csv"));
    if (destino.isEmpty())
        return;
    if (QFileInfo::exists(destino)
        && !dialogos.Confirmacao(m_janela, QStringLiteral("O arquivo %1 já existe. Substitui ?")
                                               .arg(QFileInfo(destino).fileName())))
        return;

    qint64 escritos = 0;
    {
        TProgresso progresso(m_janela, QStringLiteral("Exportando cartões..."), true);
        escritos = TExportacao::Exporta(m_sessao.Arquivo(), destino, opcoes, progresso.Relato());
    }
    if (escritos < 0)
        return; // stopped: the file was not written
    dialogos.Informacao(m_janela, escritos == 1 ? QStringLiteral("1 cartão exportado")
                                                : QStringLiteral("%1 cartões exportados").arg(escritos));
}

void TComandosTroca::Importa()
{
    TDialogos &dialogos = TDialogos::Atual();
    const QString origem = dialogos.AbreImportacao(m_janela);
    if (origem.isEmpty())
        return;
    TUsoArquivo uso(m_sessao);

    TImportacao importacao;
    {
        TProgresso progresso(m_janela, QStringLiteral("Lendo contatos..."), true);
        if (!importacao.Analisa(origem, m_sessao.Arquivo(), progresso.Relato())) {
            if (progresso.Cancelado())
                return;
            throw EErro(importacao.Erro());
        }
    }
    TDialogoResumoImportacao resumo(importacao.Resumo(), QFileInfo(origem).fileName(), m_janela);
    if (dialogos.Executa(resumo) != QDialog::Accepted)
        return;
    if (resumo.AImportar() == 0) {
        dialogos.Informacao(m_janela, QStringLiteral("Nenhum cartão a importar: todos são prováveis duplicatas. "
                                                     "O arquivo de cartões não foi alterado."));
        return;
    }
    qint64 gravados = 0;
    {
        TProgresso progresso(m_janela, QStringLiteral("Importando cartões..."), true);
        gravados = importacao.Grava(m_sessao.Arquivo(), m_sessao.Caminho(), resumo.PulaDuplicatas(),
                                    progresso.Relato());
    }
    if (gravados > 0)
        MostraRegistro(importacao.PrimeiroNovo());
}

void TComandosTroca::MostraRegistro(qint64 registro)
{
    // The import may have put a new file in the old one's place.
    m_sessao.AbreArquivo();
    m_sessao.MostraPaginaDoRegistro(registro);
    m_sessao.FechaArquivo();
}
