#include "session/TSessaoCartoes.h"

#include "session/TPaginacao.h"
#include "storage/EErro.h"
#include "storage/TExameCartoes.h"

#include <algorithm>

TSessaoCartoes::TSessaoCartoes(QObject *pai) : QObject(pai)
{
    m_registros.fill(-1);
}

TSessaoCartoes::~TSessaoCartoes()
{
    m_arquivo.FechaSemErro();
}

QString TSessaoCartoes::NomeArquivo() const
{
    return m_caminho.mid(m_caminho.lastIndexOf(u'/') + 1);
}

qint64 TSessaoCartoes::TotalPaginas() const
{
    return TPaginacao::TotalPaginas(m_cartoes);
}

qint64 TSessaoCartoes::RegistroDoSlot(int slot) const
{
    return slot >= 1 && slot <= Slots ? m_registros[size_t(slot - 1)] : -1;
}

bool TSessaoCartoes::SlotExcluido(int slot) const
{
    return RegistroDoSlot(slot) >= 0 && m_excluidos[size_t(slot - 1)];
}

// ---------------------------------------------------------------- the file

void TSessaoCartoes::ExigeArquivoEscolhido() const
{
    if (m_caminho.isEmpty())
        throw EErro(QStringLiteral("Nenhum arquivo de cartões foi escolhido. Crie ou abra um arquivo primeiro"));
}

bool TSessaoCartoes::AbreArquivo(bool podeCriar)
{
    ExigeArquivoEscolhido();
    m_arquivo.Vincula(m_caminho);
    bool criado = false;
    if (podeCriar)
        criado = m_arquivo.AbreOuCria();
    else
        m_arquivo.AbreExistente();
    try {
        m_cartoes = m_arquivo.Tamanho();
        TExameCartoes::VerificaQuantidade(m_cartoes);
    } catch (...) {
        m_arquivo.FechaSemErro();
        throw;
    }
    return criado;
}

void TSessaoCartoes::FechaArquivo()
{
    m_arquivo.Fecha();
}

void TSessaoCartoes::FechaArquivoSemErro() noexcept
{
    m_arquivo.FechaSemErro();
}

// ---------------------------------------------------------------- opening

TSessaoCartoes::TResultadoAbertura TSessaoCartoes::Abre(const QString &caminho, bool podeCriar,
                                                         const std::function<bool(const TExameCartoes &)> &confirma)
{
    m_caminhoAnterior = m_caminho;
    m_caminho = caminho;
    try {
        if (AbreArquivo(podeCriar))
            return TResultadoAbertura::Criado;
        if (!confirma(TExameCartoes(m_arquivo))) {
            m_arquivo.Fecha();
            EntraEstadoFechado();
            m_caminho = m_caminhoAnterior; // declined: later commands keep the last file
            return TResultadoAbertura::Recusado;
        }
    } catch (...) {
        DesisteDaAbertura();
        throw;
    }
    return TResultadoAbertura::Aberto;
}

void TSessaoCartoes::MostraInicio(bool carrega)
{
    try {
        m_registroEmEdicao = 0;
        m_slotSelecionado = 1;
        if (carrega)
            CarregaPagina(1);
        else
            LimpaSlots();
        m_pagina = 1;
        MarcaAberta();
    } catch (...) {
        DesisteDaAbertura();
        throw;
    }
}

void TSessaoCartoes::ConcluiAbertura()
{
    try {
        emit ArquivoApresentado();
        Seleciona(1);
        MostraPagina();
        m_arquivo.Fecha();
    } catch (...) {
        DesisteDaAbertura();
        throw;
    }
}

void TSessaoCartoes::DesisteDaAbertura() noexcept
{
    try {
        m_arquivo.FechaSemErro();
        m_caminho = m_caminhoAnterior;
        EntraEstadoFechado();
    } catch (...) {
        // Already unwinding from the failure that is being reported.
    }
}

void TSessaoCartoes::MostraReescrito()
{
    m_caminhoAnterior = m_caminho;
    try {
        m_arquivo.FechaSemErro();
        AbreArquivo();
        m_registroEmEdicao = 0;
        m_slotSelecionado = 1;
        CarregaPagina(1);
        MarcaAberta();
        emit ArquivoApresentado();
        m_arquivo.Fecha();
    } catch (...) {
        DesisteDaAbertura();
        throw;
    }
}

void TSessaoCartoes::MarcaAberta()
{
    m_aberta = true;
    emit AberturaMudou(true);
    Seleciona(m_slotSelecionado);
}

void TSessaoCartoes::EntraEstadoFechado()
{
    LimpaSlots();
    m_aberta = false;
    m_registroEmEdicao = 0;
    m_pagina = 1;
    Seleciona(1);
    emit PaginaMostrada(0, 0);
    emit AberturaMudou(false);
}

// ---------------------------------------------------------------- page view

void TSessaoCartoes::LimpaSlots()
{
    m_registros.fill(-1);
    m_excluidos.fill(false);
    emit SlotsLimpos();
}

bool TSessaoCartoes::CarregaSlot(int slot, qint64 registro)
{
    m_arquivo.Posiciona(registro);
    if (m_arquivo.NoFim())
        return false;
    m_arquivo.Le(m_registro);
    m_registros[size_t(slot - 1)] = registro;
    m_excluidos[size_t(slot - 1)] = m_registro.EstaExcluido();
    emit SlotCarregado(slot, m_registro);
    Seleciona(slot);
    return true;
}

void TSessaoCartoes::CarregaPagina(qint64 pagina)
{
    // A file shortened by another program since the last page was shown:
    // its last page stands in for a page that no longer exists.
    m_cartoes = m_arquivo.Tamanho();
    m_pagina = std::min(pagina, TPaginacao::TotalPaginas(m_cartoes));
    LimpaSlots();
    qint64 registro = TPaginacao::PrimeiroRegistro(m_pagina);
    for (int slot = 1; slot <= Slots && CarregaSlot(slot, registro); ++slot)
        ++registro;
    MostraPagina();
    Seleciona(m_slotSelecionado);
}

void TSessaoCartoes::MostraPagina()
{
    m_cartoes = m_arquivo.Tamanho();
    emit PaginaMostrada(m_pagina, TPaginacao::TotalPaginas(m_cartoes));
}

void TSessaoCartoes::MostraCartao(qint64 registro)
{
    CarregaPagina(TPaginacao::PaginaDoRegistro(registro));
    Seleciona(TPaginacao::SlotDoRegistro(registro));
}

void TSessaoCartoes::MostraPaginaDoRegistro(qint64 registro)
{
    CarregaPagina(TPaginacao::PaginaDoRegistro(registro));
}

void TSessaoCartoes::Seleciona(int slot)
{
    m_slotSelecionado = slot;
    emit SelecaoMudou(slot);
}

// ---------------------------------------------------------------- editing

void TSessaoCartoes::EditaSelecionado()
{
    m_registroEmEdicao = RegistroSelecionado();
    if (m_registroEmEdicao < 0) {
        // An empty slot holds no card to work on: stop before the editor.
        m_arquivo.Fecha();
        throw EErro(QStringLiteral("Nenhum cartão selecionado. Escolha um cartão da página"));
    }
}

void TSessaoCartoes::EditaNovo()
{
    m_registroEmEdicao = m_arquivo.Tamanho();
}

void TSessaoCartoes::LeEmEdicao(bool le)
{
    m_arquivo.Posiciona(m_registroEmEdicao);
    if (le)
        m_arquivo.Le(m_registro);
}

void TSessaoCartoes::GravaEmEdicao()
{
    // The file may have gone while the editor was open: a write would go to
    // a file no one can reach any more.
    m_arquivo.VerificaPresenca();
    m_arquivo.Posiciona(m_registroEmEdicao);
    m_arquivo.Escreve(m_registro);
}

void TSessaoCartoes::MostraEditado()
{
    CarregaSlot(m_slotSelecionado, m_registroEmEdicao);
    Seleciona(m_slotSelecionado);
}

void TSessaoCartoes::MostraNovo()
{
    const auto vazio = std::find(m_registros.begin(), m_registros.end(), -1);
    if (vazio != m_registros.end())
        CarregaSlot(int(vazio - m_registros.begin()) + 1, m_registroEmEdicao);
    // The new card may open a page: the label and buttons must offer it.
    MostraPagina();
    Seleciona(m_slotSelecionado);
}
