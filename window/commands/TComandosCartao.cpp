#include "window/commands/TComandosCartao.h"

#include "session/TSessaoCartoes.h"
#include "session/TUsoArquivo.h"
#include "widgets/TDialogos.h"
#include "window/commands/LigaComando.h"

#include <QMenu>
#include <QScopeGuard>
#include <QStatusBar>
#include <QToolButton>

TComandosCartao::TComandosCartao(TSessaoCartoes &sessao, QWidget *janela, const TAcoes &acoes)
    : QObject(janela), m_sessao(sessao), m_janela(janela), m_editor(new TEditorCartao(sessao, janela)),
      m_estado(acoes.estado)
{
    Liga(acoes.novo, acoes.menu, &TComandosCartao::Novo);
    Liga(acoes.atualizar, acoes.menu, &TComandosCartao::Atualizar);
    Liga(acoes.remover, acoes.menu, &TComandosCartao::Remover);
    Liga(acoes.recuperar, acoes.menu, &TComandosCartao::Recuperar);
}

void TComandosCartao::Liga(const TComando &comando, QMenu *menu, void (TComandosCartao::*manipulador)())
{
    LigaComando(comando.item, m_janela, [this, manipulador] { (this->*manipulador)(); }, menu);
    LigaBotao(comando.botao, m_janela, [this, manipulador] { (this->*manipulador)(); });
}

void TComandosCartao::Novo()
{
    TUsoArquivo uso(m_sessao);
    m_editor->Prepara(TEditorCartao::TOperacao::Inclui, QStringLiteral("Inclui Cartão"));
    m_sessao.EditaNovo();
    const bool aceito = TDialogos::Atual().Executa(*m_editor) == QDialog::Accepted;
    if (aceito)
        m_sessao.MostraNovo();
    uso.Conclui();
    if (aceito && m_sessao.EdicaoGravada())
        m_estado->showMessage(QStringLiteral("Cartão incluído na página %1").arg(m_sessao.Pagina()));
}

void TComandosCartao::Atualizar()
{
    TUsoArquivo uso(m_sessao);
    m_sessao.EditaSelecionado();
    m_editor->Prepara(TEditorCartao::TOperacao::Altera, QStringLiteral("Altera Cartão"));
    if (TDialogos::Atual().Executa(*m_editor) == QDialog::Accepted)
        m_sessao.MostraEditado();
    uso.Conclui();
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
    TUsoArquivo uso(m_sessao);
    m_sessao.EditaSelecionado();
    m_editor->Prepara(operacao, titulo);
    m_editor->HabilitaCampos(false);
    {
        // The boxes come back enabled whatever happens in here.
        const auto reabilita = qScopeGuard([this] { m_editor->HabilitaCampos(true); });
        if (TDialogos::Atual().Executa(*m_editor) == QDialog::Accepted)
            m_sessao.MostraEditado();
    }
    uso.Conclui();
}
