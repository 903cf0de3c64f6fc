/*
 * Puts "Exportar..." and "Importar..." into the "Arquivo" menu and runs them on the window's card
 * file. Each handler opens the card file and holds a FechaAoSair, so every return or exception
 * closes it. Each long step runs under a cancellable TProgresso in its own scope, so the progress
 * is gone before the next dialog. Export asks for options, optionally the cards, and a
 * destination, then writes. Import reads and analyses the source, shows a summary, then writes and
 * shows the first new card.
 */
#include "window/TComandosTroca.h"

#include "widgets/Protege.h"
#include "widgets/TDialogos.h"
#include "widgets/TProgresso.h"
#include "exchange/TExportacao.h"
#include "exchange/TImportacao.h"
#include "dialogs/TDialogoExporta.h"
#include "dialogs/TDialogoResumoImportacao.h"
#include "dialogs/TEscolhaCartoes.h"
#include "window/TJanelaAlbum.h"
#include "storage/EErro.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace {
// The card file is closed however the command ends.
struct FechaAoSair
{
    // A reference to the window's card file. FechaSemErro runs on every way out of the scope,
    // exceptions included.
    TArquivoRegistros &Arquivo;
    ~FechaAoSair() { Arquivo.FechaSemErro(); }
};
} // namespace

TComandosTroca::TComandosTroca(TJanelaAlbum *janela) : QObject(janela), m_janela(janela)
{
    // After "Configurar Impressora", before the separator above "Sair".
    QAction *antes = nullptr;
    const QList<QAction *> itens = janela->Arquivo->actions();
    const qsizetype i = itens.indexOf(janela->ConfigurarImpressora);
    // If "Configurar Impressora" is missing or last, antes stays null and insertAction appends at
    // the end of the menu.
    if (i >= 0 && i + 1 < itens.size())
        antes = itens.at(i + 1);
    // The separator and then each item are inserted before the same action, so the order becomes
    // separator, Exportar, Importar, then antes.
    QAction *separador = new QAction(janela->Arquivo);
    separador->setSeparator(true);
    janela->Arquivo->insertAction(antes, separador);
    const auto item = [&](QAction *&acao, const char *nome, const QString &texto, void (TComandosTroca::*comando)()) {
        acao = new QAction(texto, janela->Arquivo);
        acao->setObjectName(QLatin1String(nome));
        acao->setToolTip(QString(texto).remove(u'&'));
        // Starts disabled. The bool from ArquivoAbertoMudou then drives setEnabled directly.
        acao->setEnabled(false);
        janela->Arquivo->insertAction(antes, acao);
        connect(acao, &QAction::triggered, this,
                [this, comando] { Protege(m_janela, [this, comando] { (this->*comando)(); }); });
        connect(janela, &TJanelaAlbum::ArquivoAbertoMudou, acao, &QAction::setEnabled);
    };
    item(Exportar, "Exportar", QStringLiteral("&Exportar..."), &TComandosTroca::ExportarClick);
    item(Importar, "Importar", QStringLiteral("I&mportar..."), &TComandosTroca::ImportarClick);
}

void TComandosTroca::ExportarClick()
{
    TDialogos &dialogos = TDialogos::Atual();
    TDialogoExporta escolha(m_janela);
    if (dialogos.Executa(escolha) != QDialog::Accepted)
        return;
    TExportacao::TOpcoes opcoes = escolha.Opcoes();

    m_janela->AbreCartoes();
    FechaAoSair fecha{m_janela->ArqCartoes};
    if (escolha.PorEscolha()) {
        // OK only chooses: the cards and their order.
        TEscolhaCartoes selecao(m_janela->ArqCartoes, m_janela->RegAtual,
                                {QStringLiteral("Exporta Cartões"), QStringLiteral("Cartões para Exportar:")}, {},
                                m_janela);
        if (!selecao.ListaCartoes() || dialogos.Executa(selecao) != QDialog::Accepted)
            return;
        const std::vector<qint64> registros = selecao.Registros();
        // Keeps the chooser's list as the set of cards to export.
        opcoes.Registros.emplace(registros.begin(), registros.end());
    }

    const bool vcard = opcoes.Tipo == TExportacao::VCard;
    // The save dialog's filter and default suffix follow the chosen type.
    const QString destino = dialogos.SalvaExportacao(
        m_janela, vcard ? QStringLiteral("vCard (*.vcf)") : QStringLiteral("CSV (*.csv)"),
        vcard ? QStringLiteral("vcf") : QStringLiteral("csv"));
    // An empty name means the save dialog was cancelled.
    if (destino.isEmpty())
        return;
    // Replacing an existing file needs a confirmation, which shows only the file name.
    if (QFileInfo::exists(destino)
        && !dialogos.Confirmacao(m_janela, QStringLiteral("O arquivo %1 já existe. Substitui ?")
                                               .arg(QFileInfo(destino).fileName())))
        return;

    qint64 escritos = 0;
    {
        TProgresso progresso(m_janela, QStringLiteral("Exportando cartões..."), true);
        escritos = TExportacao::Exporta(m_janela->ArqCartoes, destino, opcoes, progresso.Relato());
    }
    if (escritos < 0)
        return; // stopped: the file was not written
    // Exactly 1 gives the singular. Any other count, 0 included, gives "%1 cartões exportados".
    dialogos.Informacao(m_janela, escritos == 1 ? QStringLiteral("1 cartão exportado")
                                                : QStringLiteral("%1 cartões exportados").arg(escritos));
}

void TComandosTroca::ImportarClick()
{
    TDialogos &dialogos = TDialogos::Atual();
    const QString origem = dialogos.AbreImportacao(m_janela);
    if (origem.isEmpty())
        return;
    m_janela->AbreCartoes();
    FechaAoSair fecha{m_janela->ArqCartoes};

    TImportacao importacao;
    {
        TProgresso progresso(m_janela, QStringLiteral("Lendo contatos..."), true);
        // A false result after a stop returns quietly. Any other false result throws the import's
        // error text. The throw unwinds the progress and FechaAoSair.
        if (!importacao.Analisa(origem, m_janela->ArqCartoes, progresso.Relato())) {
            if (progresso.Cancelado())
                return;
            throw EErro(importacao.Erro());
        }
    }
    TDialogoResumoImportacao resumo(importacao.Resumo(), QFileInfo(origem).fileName(), m_janela);
    // Declining the summary writes nothing. Its duplicate choice is passed to Grava.
    if (dialogos.Executa(resumo) != QDialog::Accepted)
        return;
    qint64 gravados = 0;
    {
        TProgresso progresso(m_janela, QStringLiteral("Importando cartões..."), true);
        gravados = importacao.Grava(m_janela->ArqCartoes, m_janela->NomeArquivo, resumo.PulaDuplicatas(),
                                    progresso.Relato());
    }
    // Jumps to a card only when at least one was written.
    if (gravados > 0)
        MostraRegistro(importacao.PrimeiroNovo());
}

void TComandosTroca::MostraRegistro(qint64 registro)
{
    // Six records per page, pages from 1: records 0 to 5 go to page 1, and record 13 goes to page
    // 3.
    m_janela->PagAtual = qint32(registro / 6 + 1);
    // Opens the card file to load and show that page, then closes it.
    m_janela->AbreCartoes();
    m_janela->CarregaPagina();
    m_janela->MostraPagina(m_janela->PagAtual);
    m_janela->ArqCartoes.Fecha();
}
