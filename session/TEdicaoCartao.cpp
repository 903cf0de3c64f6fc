// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/TEdicaoCartao.h"

#include "storage/SobraCartoes.h"
#include "base/EErro.h"
#include "session/TConferenciaCartoes.h"
#include "session/TSessaoCartoes.h"

#include <QFileInfo>
#include <algorithm>

TEdicaoCartao::TEdicaoCartao(TSessaoCartoes &sessao, TAlvo alvo)
    : m_sessao(sessao), m_uso(sessao), m_novo(alvo == TAlvo::Novo), m_slot(sessao.SlotSelecionado())
{
    TArquivoRegistros &arquivo = m_sessao.Arquivo();
    if (m_novo) {
        m_registro = arquivo.Tamanho();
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
        if (!ReabreMesmoArquivo()) {
            if (!m_novo)
                return Recusa();
            // A new card goes into another program's file only while it
            // still looks like a card file.
            m_sessao.ConfereAparencia();
        }
        TArquivoRegistros &arquivo = m_sessao.Arquivo();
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

bool TEdicaoCartao::ReabreMesmoArquivo()
{
    // The edit is over (or the file was closed under it): nothing to write
    // to, which is no change made by another program.
    if (!m_sessao.ArquivoAberto())
        throw EErro(QStringLiteral("A edição deste cartão já terminou; nada foi gravado"));
    // The file may have gone while the editor was open: a write would go to
    // a file no one can reach any more. One put in its place by another
    // program is a change like any other.
    bool mesmo = true;
    try {
        m_sessao.Arquivo().VerificaPresenca();
    } catch (const EErro &) {
        if (!QFileInfo::exists(m_sessao.Caminho()))
            throw;
        mesmo = false;
    }
    // Opened again, so that the check that follows reads the disk, not what
    // the first read left in the file's buffer.
    m_sessao.FechaArquivoSemErro();
    m_sessao.AbreArquivo();
    return mesmo;
}

TEdicaoCartao::TResultado TEdicaoCartao::Recusa()
{
    m_estado = TEstado::AlteradoFora;
    m_sessao.RecarregaPaginaAberta();
    return {TEstado::AlteradoFora, TSessaoCartoes::MensagemAlteradoFora(), {}};
}

void TEdicaoCartao::MostraResultado()
{
    // Closed meanwhile: the file no longer looked like a card file.
    if (!m_sessao.EstaAberta())
        return;
    if (m_novo) {
        if (m_estado == TEstado::Gravado)
            m_sessao.MostraCartaoAberto(m_registro);
        return;
    }
    if (m_estado == TEstado::AlteradoFora)
        return;
    m_sessao.CarregaSlot(m_slot, m_registro);
    m_sessao.Seleciona(m_slot);
}
