#include "session/TSessaoCartoes.h"

#include "session/TPaginacao.h"
#include "base/EErro.h"
#include "storage/TExameCartoes.h"

#include <QFileInfo>
#include <algorithm>

TSessaoCartoes::TSessaoCartoes(QObject *pai)
    : QObject(pai), m_vigia([this] { return m_arquivo.Aberto(); })
{
    m_registros.fill(-1);
    connect(&m_vigia, &TVigiaArquivo::Mudou, this, &TSessaoCartoes::ArquivoMudouFora);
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
    if (m_vigia.Caminho() != m_caminho)
        m_vigia.Vigia(m_caminho);
    emit AberturaMudou(true);
    Seleciona(m_slotSelecionado);
}

void TSessaoCartoes::EntraEstadoFechado()
{
    LimpaSlots();
    m_vigia.Para();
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
    m_mostrados[size_t(slot - 1)] = m_registro.ParaBytes();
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
    m_cartoesMostrados = m_cartoes;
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
    m_edicaoNova = false;
    m_edicaoRecusada = false;
    m_edicaoGravada = false;
    m_registroEmEdicao = RegistroSelecionado();
    if (m_registroEmEdicao < 0) {
        // An empty slot holds no card to work on: stop before the editor.
        m_arquivo.Fecha();
        throw EErro(QStringLiteral("Nenhum cartão selecionado. Escolha um cartão da página"));
    }
    // The slot may show a card that another program has since moved or
    // changed: the editor must not offer a different card under its name.
    if (!Contem(m_registroEmEdicao, m_mostrados[size_t(m_slotSelecionado - 1)]))
        RecusaAlteradoFora();
}

void TSessaoCartoes::EditaNovo()
{
    m_edicaoNova = true;
    m_edicaoRecusada = false;
    m_edicaoGravada = false;
    m_registroEmEdicao = m_arquivo.Tamanho();
}

void TSessaoCartoes::LeEmEdicao(bool le)
{
    m_arquivo.Posiciona(m_registroEmEdicao);
    if (le) {
        m_arquivo.Le(m_registro);
        m_lidoEmEdicao = m_registro.ParaBytes();
    }
}

void TSessaoCartoes::GravaEmEdicao()
{
    // The file may have gone while the editor was open: a write would go to
    // a file no one can reach any more. One put in its place by another
    // program is a change like any other.
    bool substituido = false;
    try {
        m_arquivo.VerificaPresenca();
    } catch (const EErro &) {
        if (!QFileInfo::exists(m_caminho))
            throw;
        substituido = true;
    }
    // Opened again, so that the check below reads the disk, not what the
    // editor's read left in the file's buffer.
    m_arquivo.FechaSemErro();
    AbreArquivo();
    if (substituido && !m_edicaoNova)
        RecusaAlteradoFora();
    if (m_edicaoNova) {
        // A card added meanwhile keeps its place; the new one goes after it.
        m_registroEmEdicao = m_arquivo.Tamanho();
        m_registro.Numero = qint32(m_registroEmEdicao);
    } else if (!Contem(m_registroEmEdicao, m_lidoEmEdicao)) {
        RecusaAlteradoFora();
    }
    m_arquivo.Posiciona(m_registroEmEdicao);
    m_arquivo.Escreve(m_registro);
    m_edicaoGravada = true;
}

void TSessaoCartoes::MostraEditado()
{
    if (m_edicaoRecusada)
        return;
    CarregaSlot(m_slotSelecionado, m_registroEmEdicao);
    Seleciona(m_slotSelecionado);
}

void TSessaoCartoes::MostraNovo()
{
    if (!m_edicaoGravada)
        return;
    MostraCartao(m_registroEmEdicao);
}

// ---------------------------------------------------------------- changes made elsewhere

QString TSessaoCartoes::MensagemAlteradoFora()
{
    return QStringLiteral("O arquivo de cartões foi alterado por outro programa desde que a página foi mostrada. "
                          "Nada foi gravado; a página foi mostrada de novo como o arquivo está agora.");
}

bool TSessaoCartoes::Contem(qint64 registro, const TCartao::Bytes &bytes)
{
    if (registro < 0 || registro >= m_arquivo.Tamanho())
        return false;
    TCartao lido;
    m_arquivo.Posiciona(registro);
    m_arquivo.Le(lido);
    return lido.ParaBytes() == bytes;
}

qint64 TSessaoCartoes::Procura(qint64 registro, const TCartao::Bytes &bytes)
{
    if (Contem(registro, bytes))
        return registro;
    const qint64 total = m_arquivo.Tamanho();
    TCartao lido;
    m_arquivo.Posiciona(0);
    for (qint64 r = 0; r < total; ++r) {
        m_arquivo.Le(lido);
        if (lido.ParaBytes() == bytes)
            return r;
    }
    return -1;
}

void TSessaoCartoes::RecusaAlteradoFora()
{
    m_edicaoRecusada = true;
    RecarregaPagina();
    throw EErro(MensagemAlteradoFora());
}

bool TSessaoCartoes::RecarregaPagina()
{
    const int slot = m_slotSelecionado;
    const qint64 registro = RegistroSelecionado();
    const auto registrosAntes = m_registros;
    const auto mostradosAntes = m_mostrados;
    const qint64 cartoesAntes = m_cartoesMostrados;
    const qint64 achado = registro >= 0 ? Procura(registro, m_mostrados[size_t(slot - 1)]) : -1;
    if (achado >= 0) {
        MostraCartao(achado);
    } else {
        CarregaPagina(m_pagina);
        Seleciona(slot);
    }
    return m_registros != registrosAntes || m_mostrados != mostradosAntes || m_cartoesMostrados != cartoesAntes;
}
