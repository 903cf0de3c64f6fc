// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commands/TComandosTroca.h"

#include "dialogs/TDialogoExporta.h"
#include "dialogs/TDialogoResumoImportacao.h"
#include "dialogs/TEscolhaCartoes.h"
#include "exchange/TExportacao.h"
#include "exchange/TImportacao.h"
#include "session/TSessaoCartoes.h"
#include "session/TTrabalhoArquivo.h"
#include "base/EErro.h"
#include "base/TNumeroTexto.h"
#include "widgets/TDialogos.h"
#include "widgets/TProgresso.h"
#include "window/commands/LigaComando.h"
#include "window/commands/TListagemCartoes.h"

#include <QAction>
#include <QFileInfo>

// Each action starts disabled and follows the session's AberturaMudou signal; because the action
// is the connection's context, the connection ends with it. With the file open but read-only,
// export is enabled and import is not.
TComandosTroca::TComandosTroca(TSessaoCartoes &sessao, QWidget *janela, QAction *exportar, QAction *importar)
    : QObject(janela), m_sessao(sessao), m_janela(janela)
{
    LigaComando(exportar, janela, [this] { Exporta(); });
    LigaComando(importar, janela, [this] { Importa(); });
    for (QAction *acao : {exportar, importar}) {
        acao->setEnabled(false);
        // Nothing is imported into a file that may only be read.
        connect(&sessao, &TSessaoCartoes::AberturaMudou, acao, [&sessao, acao, importar](bool aberta) {
            acao->setEnabled(aberta && !(acao == importar && sessao.SomenteLeitura()));
        });
    }
}

void TComandosTroca::Exporta()
{
    TDialogos &dialogos = TDialogos::Atual();
    // The format dialog is given the card file's name, and later offers NomeProposto() as the save
    // name.
    TDialogoExporta escolha(QFileInfo(m_sessao.Caminho()).fileName(), m_janela);
    if (dialogos.Executa(escolha) != QDialog::Accepted)
        return;
    TExportacao::TOpcoes opcoes = escolha.Opcoes();

    // The card file is open only while cards are read, never while a
    // dialog waits for the user; a missing file still fails here.
    if (!escolha.PorEscolha())
        TTrabalhoArquivo(m_sessao, TSessaoCartoes::TAcesso::Leitura).Conclui();
    // When cards are chosen, the listing opens and closes the file by itself, and the chooser then
    // waits with the file closed.
    if (escolha.PorEscolha()) {
        // OK only chooses: the cards and their order.
        auto itens = TListagemCartoes::Lista(m_sessao, m_janela);
        if (!itens)
            return;
        TEscolhaCartoes selecao({QStringLiteral("Exporta Cartões"), QStringLiteral("Cartões para Exportar:")},
                                std::move(*itens), {}, m_janela);
        if (dialogos.Executa(selecao) != QDialog::Accepted)
            return;
        // Only a choice fills Registros from the chosen records, in the chooser's order; otherwise
        // Registros stays as Opcoes() returned it.
        const std::vector<qint64> registros = selecao.Registros();
        opcoes.Registros.emplace(registros.begin(), registros.end());
    }

    // The save dialog's filter and suffix follow the format chosen, either vcf or csv.
    const bool vcard = opcoes.Tipo == TExportacao::VCard;
    const QString destino =
        dialogos.SalvaExportacao(m_janela, vcard ? QStringLiteral("vCard (*.vcf)") : QStringLiteral("CSV (*.csv)"),
                                 vcard ? QStringLiteral("vcf") : QStringLiteral("csv"), escolha.NomeProposto());
    if (destino.isEmpty())
        return;
    // An existing file is replaced only after the user confirms; declining returns with nothing
    // written.
    if (QFileInfo::exists(destino)
        && !dialogos.Confirmacao(
            m_janela, QStringLiteral("O arquivo %1 já existe. Substitui ?").arg(QFileInfo(destino).fileName())))
        return;

    qint64 escritos = 0;
    {
        TTrabalhoArquivo trabalho(m_sessao, TSessaoCartoes::TAcesso::Leitura);
        TProgresso progresso(m_janela, QStringLiteral("Exportando cartões..."), true);
        escritos = trabalho.Exporta(destino, opcoes, progresso.Relato());
        trabalho.Conclui();
    }
    if (escritos < 0)
        return; // stopped: the file was not written
    // Quantidade picks the singular or plural text from the count.
    dialogos.Informacao(m_janela, TNumeroTexto::Quantidade(escritos, QStringLiteral("cartão exportado"),
                                                           QStringLiteral("cartões exportados")));
}

void TComandosTroca::Importa()
{
    TDialogos &dialogos = TDialogos::Atual();
    const QString origem = dialogos.AbreImportacao(m_janela);
    if (origem.isEmpty())
        return;
    // The parsed contacts and the read's Visto outlive the read block: both go on to the write
    // work that follows.
    TImportacao importacao;
    TTrabalhoArquivo::TVisto visto;
    {
        // Read beside other readers, and closed while the summary waits.
        TTrabalhoArquivo leitura(m_sessao, TSessaoCartoes::TAcesso::Leitura);
        TProgresso progresso(m_janela, QStringLiteral("Lendo contatos..."), true);
        // A failed analysis returns quietly if the user stopped it; any other failure is thrown as
        // EErro with the import's own error text.
        if (!leitura.Analisa(importacao, origem, progresso.Relato())) {
            if (progresso.Cancelado())
                return;
            throw EErro(importacao.Erro());
        }
        visto = leitura.Visto();
        leitura.Conclui();
    }
    TDialogoResumoImportacao resumo(importacao.Resumo(), QFileInfo(origem).fileName(), m_janela);
    if (dialogos.Executa(resumo) != QDialog::Accepted)
        return;
    // With nothing to import, no write work is started, so the file is left as it was.
    if (resumo.AImportar() == 0) {
        dialogos.Informacao(m_janela, QStringLiteral("Nenhum cartão a importar: todos são prováveis duplicatas. "
                                                     "O arquivo de cartões não foi alterado."));
        return;
    }
    // Write access is taken only after the summary is accepted. The work lives past the progress
    // block so that it can still show a record.
    TTrabalhoArquivo trabalho(m_sessao, TSessaoCartoes::TAcesso::Escrita);
    std::optional<TAlteracaoArquivo> importados;
    {
        TProgresso progresso(m_janela, QStringLiteral("Importando cartões..."), true);
        importados = trabalho.Importa(importacao, resumo.PulaDuplicatas(), visto, progresso.Relato());
    }
    // The view moves only when cards were added: with 10 cards before and 13 after, it shows
    // record 10.
    if (importados && importados->CartoesDepois > importados->CartoesAntes)
        trabalho.MostraRegistro(importados->CartoesAntes);
}
