// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/TEdicaoCartao.h"

#include "storage/SobraCartoes.h"
#include "base/EErro.h"
#include "session/TConferenciaCartoes.h"
#include "session/TSessaoCartoes.h"
#include "session/TUsoArquivo.h"

#include <QFileInfo>
#include <algorithm>

TEdicaoCartao::TEdicaoCartao(TSessaoCartoes &sessao, TAlvo alvo)
    : m_sessao(sessao), m_novo(alvo == TAlvo::Novo), m_slot(sessao.SlotSelecionado())
{
    TUsoArquivo uso(m_sessao, TSessaoCartoes::TAcesso::Leitura);
    TArquivoRegistros &arquivo = m_sessao.Arquivo();
    m_identidade = arquivo.Identidade();
    if (m_novo) {
        m_registro = arquivo.Tamanho();
        uso.Conclui();
        return;
    }
    m_registro = m_sessao.RegistroSelecionado();
    // An empty slot holds no card to work on: stop before the editor.
    if (m_registro < 0)
        throw EErro(QStringLiteral("Nenhum cartão selecionado. Escolha um cartão da página"));
    // The slot may show a card that another program has since moved or
    // changed: the editor must not offer a different card under its name.
    if (!TConferenciaCartoes::Contem(arquivo, m_registro, m_sessao.Mostrado(m_slot)))
        m_sessao.RecusaAlteradoFora();
    arquivo.Posiciona(m_registro);
    arquivo.Le(m_lido);
    uso.Conclui();
}

TEdicaoCartao::TResultado TEdicaoCartao::GravaTextos(const QStringList &textos)
{
    TCartao cartao = m_lido.SemResiduo();
    for (int i = 0; i < TCartao::NumeroCampos; ++i) {
        const QString texto = textos.value(i);
        if (m_novo || texto != m_lido.CampoTexto(i).Texto()) {
            cartao.CampoTexto(i) = {};
            cartao.CampoTexto(i).DefineTexto(texto.left(TShortString30::Capacidade));
        }
    }
    cartao.Numero = qint32(m_registro);
    cartao.Excluido = 0;
    return Grava(cartao, m_novo ? TAlteracaoArquivo::TTipo::Inclusao : TAlteracaoArquivo::TTipo::Alteracao);
}

TEdicaoCartao::TResultado TEdicaoCartao::Marca(bool excluido)
{
    TCartao cartao = m_lido.SemResiduo();
    cartao.Excluido = excluido ? 1 : 0;
    return Grava(cartao, excluido ? TAlteracaoArquivo::TTipo::Exclusao : TAlteracaoArquivo::TTipo::Recuperacao);
}

TEdicaoCartao::TResultado TEdicaoCartao::Grava(TCartao cartao, TAlteracaoArquivo::TTipo tipo)
{
    TResultado resultado;
    try {
        // The edit is over: nothing to write to, which is no change made by
        // another program.
        if (m_concluida)
            throw EErro(QStringLiteral("A edição deste cartão já terminou; nada foi gravado"));
        // Opened afresh, so that the checks read the disk. A file removed
        // meanwhile is not found; one put in its place by another program is
        // a change like any other.
        TUsoArquivo uso(m_sessao, TSessaoCartoes::TAcesso::Escrita);
        TArquivoRegistros &arquivo = m_sessao.Arquivo();
        if (arquivo.Identidade() != m_identidade) {
            if (!m_novo)
                return Recusa();
            // A new card goes into another program's file only while it
            // still looks like a card file.
            m_sessao.ConfereAparencia();
        }
        TAlteracaoArquivo &alteracao = resultado.Alteracao;
        alteracao.CartoesAntes = arquivo.Tamanho();
        if (m_novo) {
            // A card added meanwhile keeps its place; the new one goes after it.
            m_registro = alteracao.CartoesAntes;
            cartao.Numero = qint32(m_registro);
            // Stray bytes after the last whole card are copied aside first.
            GuardaSobra(arquivo);
        } else if (!TConferenciaCartoes::Contem(arquivo, m_registro, m_lido.ParaBytes())) {
            return Recusa();
        }
        arquivo.Posiciona(m_registro);
        arquivo.Escreve(cartao);
        uso.Conclui();
        alteracao.Tipo = tipo;
        alteracao.Caminho = m_sessao.Caminho();
        alteracao.CartoesDepois = std::max(alteracao.CartoesAntes, m_registro + 1);
        alteracao.Gravados.push_back(
            {m_registro, m_novo ? std::nullopt : std::optional(m_lido.ParaBytes()), cartao.ParaBytes()});
        resultado.Estado = TEstado::Gravado;
    } catch (const EErro &e) {
        resultado = {TEstado::Falhou, e.mensagem(), {}};
    }
    m_estado = resultado.Estado;
    return resultado;
}

TEdicaoCartao::TResultado TEdicaoCartao::Recusa()
{
    m_estado = TEstado::AlteradoFora;
    m_sessao.RecarregaPaginaAberta();
    return {TEstado::AlteradoFora, TSessaoCartoes::MensagemAlteradoFora(), {}};
}

void TEdicaoCartao::MostraResultado()
{
    // Closed meanwhile: the file no longer looked like a card file. A new
    // card not written shows nowhere; a refused write showed the page again.
    if (!m_sessao.EstaAberta() || (m_novo && m_estado != TEstado::Gravado) || m_estado == TEstado::AlteradoFora)
        return;
    // A write that failed on a file gone meanwhile was reported: its slot is
    // not read again from nowhere.
    if (m_estado == TEstado::Falhou && !QFileInfo::exists(m_sessao.Caminho()))
        return;
    TUsoArquivo uso(m_sessao, TSessaoCartoes::TAcesso::Leitura);
    if (m_novo) {
        m_sessao.MostraCartaoAberto(m_registro);
    } else {
        m_sessao.CarregaSlot(m_slot, m_registro);
        m_sessao.Seleciona(m_slot);
    }
    uso.Conclui();
}
