// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commands/TComandosLocalizacao.h"

#include "dialogs/TDialogoIrPagina.h"
#include "dialogs/TDialogoLocaliza.h"
#include "search/TDobraPrimaria.h"
#include "session/TPaginacao.h"
#include "session/TSessaoCartoes.h"
#include "session/TUsoArquivo.h"
#include "widgets/NomesObjetos.h"
#include "widgets/TDialogos.h"
#include "widgets/TProgresso.h"
#include "window/commands/LigaComando.h"

#include <QAction>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <exception>

TComandosLocalizacao::TComandosLocalizacao(TSessaoCartoes &sessao, QWidget *janela, const TAcoes &acoes)
    : QObject(janela), m_sessao(sessao), m_janela(janela), m_acoes(acoes)
{
    setObjectName(QLatin1String(objeto::ComandosLocalizacao));
    Liga(acoes.localizar, &TComandosLocalizacao::Localiza);
    Liga(acoes.proximo, &TComandosLocalizacao::LocalizaProximo);
    Liga(acoes.anterior, &TComandosLocalizacao::LocalizaAnterior);
    Liga(acoes.irParaPagina, &TComandosLocalizacao::IrParaPagina);
    // The tool button triggers the localizar action, so it goes through the same enabled check in
    // Liga.
    connect(acoes.botao, &QToolButton::clicked, this, [this] { m_acoes.localizar->trigger(); });
    // Disabled until AberturaMudou reports an open file.
    HabilitaArquivoAberto(false);
    connect(&sessao, &TSessaoCartoes::AberturaMudou, this, &TComandosLocalizacao::HabilitaArquivoAberto);
    // The fold table takes ICU some milliseconds: made once the window is
    // up, not in the first search. Should ICU fail, the search reports it.
    QTimer::singleShot(0, this, [] {
        try {
            TDobraPrimaria::Instancia();
        } catch (const std::exception &) {
        }
    });
}

void TComandosLocalizacao::Liga(QAction *acao, void (TComandosLocalizacao::*manipulador)())
{
    // Checked again when the command runs, so a trigger that reaches a disabled action does
    // nothing.
    LigaComando(acao, m_janela, [this, acao, manipulador] {
        if (acao->isEnabled())
            (this->*manipulador)();
    });
}

void TComandosLocalizacao::HabilitaArquivoAberto(bool aberto)
{
    for (QAction *acao : {m_acoes.localizar, m_acoes.proximo, m_acoes.anterior, m_acoes.irParaPagina})
        acao->setEnabled(aberto);
    m_acoes.botao->setEnabled(aberto);
    // Any old search report is cleared when a file opens or closes.
    m_acoes.estado->clearMessage();
}

void TComandosLocalizacao::Localiza()
{
    TDialogoLocaliza dialogo(m_janela, m_texto);
    // Cancelling, or accepting an empty text, keeps the previous text, so F3 goes on using it.
    if (TDialogos::Atual().Executa(dialogo) != QDialog::Accepted || dialogo.Texto().isEmpty())
        return;
    m_texto = dialogo.Texto();
    Procura(Sentido::Adiante);
}

void TComandosLocalizacao::LocalizaProximo()
{
    // With no text yet, F3 and Shift+F3 open the dialog instead. Its search then always goes
    // forward.
    if (m_texto.isEmpty())
        Localiza();
    else
        Procura(Sentido::Adiante);
}

void TComandosLocalizacao::LocalizaAnterior()
{
    if (m_texto.isEmpty())
        Localiza();
    else
        Procura(Sentido::Atras);
}

qint64 TComandosLocalizacao::Inicio(Sentido sentido) const
{
    // A negative record means no card is selected.
    const qint64 registro = m_sessao.RegistroSelecionado();
    const qint64 primeiroDaPagina = TPaginacao::PrimeiroRegistro(m_sessao.Pagina());
    if (sentido == Sentido::Adiante)
        return registro >= 0 ? registro + 1 : primeiroDaPagina;
    // For example, going forward with record 12 selected starts at 13. Going back with nothing
    // selected on a page that starts at record 30 starts at 35.
    return registro >= 0 ? registro - 1 : primeiroDaPagina + 5;
}

void TComandosLocalizacao::Procura(Sentido sentido)
{
    m_acoes.estado->clearMessage();
    const TLocalizadorCartoes localizador(m_texto);
    TResultadoLocalizacao resultado;
    {
        // Scoped to the search, so the progress dialog closes before any message or card is shown.
        TProgresso progresso(m_janela, QStringLiteral("Localizando \"%1\"...").arg(m_texto), true);
        resultado = localizador.Localiza(m_sessao.Caminho(), Inicio(sentido), sentido, progresso.Relato());
    }
    // A stopped search is reported only on the status line, with no message box.
    if (resultado.cancelado) {
        m_acoes.estado->showMessage(QStringLiteral("Localização interrompida."));
        return;
    }
    if (!resultado.Achou()) {
        TDialogos::Atual().Informacao(m_janela, QStringLiteral("Nenhum cartão contém \"%1\".").arg(m_texto));
        return;
    }
    // The file is open for reading only while the found card is shown.
    TUsoArquivo uso(m_sessao, TSessaoCartoes::TAcesso::Leitura);
    m_sessao.MostraCartao(resultado.registro);
    uso.Conclui();
    m_acoes.estado->showMessage(Relato(m_texto, resultado, sentido));
}

QString TComandosLocalizacao::Relato(const QString &texto, const TResultadoLocalizacao &resultado, Sentido sentido)
{
    // A match in a deleted card is still reported as found, with its own wording.
    QString relato = resultado.excluido ? QStringLiteral("\"%1\" encontrado num cartão excluído.").arg(texto)
                                        : QStringLiteral("\"%1\" encontrado.").arg(texto);
    if (resultado.deuVolta)
        relato += sentido == Sentido::Adiante
                      ? QStringLiteral(" A busca passou do fim do arquivo e recomeçou do início.")
                      : QStringLiteral(" A busca passou do início do arquivo e recomeçou do fim.");
    return relato;
}

void TComandosLocalizacao::IrParaPagina()
{
    {
        // The page count as the file stands; closed while the dialog waits.
        TUsoArquivo uso(m_sessao, TSessaoCartoes::TAcesso::Leitura);
        uso.Conclui();
    }
    TDialogoIrPagina dialogo(m_janela, int(m_sessao.TotalPaginas()), int(m_sessao.Pagina()));
    if (TDialogos::Atual().Executa(dialogo) == QDialog::Accepted)
        m_sessao.CarregaPagina(dialogo.Pagina());
}
