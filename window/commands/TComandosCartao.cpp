// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commands/TComandosCartao.h"

#include "base/EErro.h"
#include "session/TEdicaoCartao.h"
#include "session/TSessaoCartoes.h"
#include "widgets/TDialogos.h"
#include "window/commands/LigaComando.h"

#include <QMenu>
#include <QScopeGuard>
#include <QStatusBar>
#include <QToolButton>

// One editor dialog serves all four commands; each command calls Prepara with its own operation,
// title, lines and OK action before showing it.
TComandosCartao::TComandosCartao(TSessaoCartoes &sessao, QWidget *janela, const TAcoes &acoes)
    : QObject(janela), m_sessao(sessao), m_janela(janela), m_editor(new TEditorCartao(janela)), m_estado(acoes.estado)
{
    Liga(acoes.novo, acoes.menu, &TComandosCartao::Novo);
    Liga(acoes.atualizar, acoes.menu, &TComandosCartao::Atualizar);
    Liga(acoes.remover, acoes.menu, &TComandosCartao::Remover);
    Liga(acoes.recuperar, acoes.menu, &TComandosCartao::Recuperar);
}

// Each command is wired twice: the menu item, ignored while the menu is disabled, and the tool bar
// button, which has no such check.
void TComandosCartao::Liga(const TComando &comando, QMenu *menu, void (TComandosCartao::*manipulador)())
{
    LigaComando(
        comando.item, m_janela, [this, manipulador] { (this->*manipulador)(); }, menu);
    LigaBotao(comando.botao, m_janela, [this, manipulador] { (this->*manipulador)(); });
}

namespace {
// A write that did not happen fails the editor's OK: the error box shows
// over the editor, as any failure of the work behind OK.
bool Exige(const TEdicaoCartao::TResultado &resultado)
{
    // The value is never false: a failed write leaves through the EErro with the result's message.
    if (!resultado.Gravado())
        throw EErro(resultado.Mensagem);
    return true;
}
} // namespace

void TComandosCartao::Novo()
{
    TEdicaoCartao edicao(m_sessao, TEdicaoCartao::TAlvo::Novo);
    // Set only inside the OK action, so a cancelled dialog leaves it false; Executa returns the
    // dialog's result, so the OK action has run by then.
    bool gravado = false;
    m_editor->Prepara(TEditorCartao::TOperacao::Inclui, QStringLiteral("Inclui Cartão"), edicao.Lido().Linhas(),
                      [&](TEditorCartao &editor) { gravado = Exige(edicao.GravaTextos(editor.Textos())); });
    const bool aceito = TDialogos::Atual().Executa(*m_editor) == QDialog::Accepted;
    if (aceito)
        edicao.MostraResultado();
    // Conclui runs whether the dialog was accepted or not.
    edicao.Conclui();
    // The page is read after MostraResultado, e.g. "Cartão incluído na página 3" when the new card
    // is shown on page 3.
    if (aceito && gravado)
        m_estado->showMessage(QStringLiteral("Cartão incluído na página %1").arg(m_sessao.Pagina()));
}

void TComandosCartao::Atualizar()
{
    TEdicaoCartao edicao(m_sessao, TEdicaoCartao::TAlvo::Selecionado);
    m_editor->Prepara(TEditorCartao::TOperacao::Altera, QStringLiteral("Altera Cartão"), edicao.Lido().Linhas(),
                      [&](TEditorCartao &editor) { Exige(edicao.GravaTextos(editor.Textos())); });
    if (TDialogos::Atual().Executa(*m_editor) == QDialog::Accepted)
        edicao.MostraResultado();
    edicao.Conclui();
}

void TComandosCartao::Remover()
{
    Marca(TEditorCartao::TOperacao::Elimina, QStringLiteral("Elimina Cartão"));
}

void TComandosCartao::Recuperar()
{
    Marca(TEditorCartao::TOperacao::Recupera, QStringLiteral("Recupera Cartão"));
}

void TComandosCartao::Marca(TEditorCartao::TOperacao operacao, const QString &titulo)
{
    TEdicaoCartao edicao(m_sessao, TEdicaoCartao::TAlvo::Selecionado);
    // Only Elimina marks the card deleted; Recupera passes false, so the same call clears the
    // mark.
    const bool excluido = operacao == TEditorCartao::TOperacao::Elimina;
    m_editor->Prepara(operacao, titulo, edicao.Lido().Linhas(),
                      [&](TEditorCartao &) { Exige(edicao.Marca(excluido)); });
    // Remove and recover write no texts: the OK action ignores the editor, so the fields are shown
    // but cannot be edited.
    m_editor->HabilitaCampos(false);
    {
        // The boxes come back enabled whatever happens in here.
        const auto reabilita = qScopeGuard([this] { m_editor->HabilitaCampos(true); });
        // The guard's scope closes before Conclui, so the fields are re-enabled even if Executa or
        // MostraResultado throws.
        if (TDialogos::Atual().Executa(*m_editor) == QDialog::Accepted)
            edicao.MostraResultado();
    }
    edicao.Conclui();
}
