// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/TSessaoCartoes.h"

#include "base/EErro.h"
#include "session/TConferenciaCartoes.h"
#include "session/TInterlocutorAbertura.h"
#include "session/TPaginacao.h"
#include "storage/TExameCartoes.h"

#include <QFileInfo>
#include <algorithm>

// The watcher is given a test of whether a command holds the file, so it can hold back its signal
// meanwhile. Every slot starts empty (-1), and its change signal is passed on as ArquivoMudouFora.
TSessaoCartoes::TSessaoCartoes(QObject *pai) : QObject(pai), m_vigia([this] { return m_arquivo.Aberto(); })
{
    m_registros.fill(-1);
    connect(&m_vigia, &TVigiaArquivo::Mudou, this, &TSessaoCartoes::ArquivoMudouFora);
}

TSessaoCartoes::~TSessaoCartoes()
{
    // FechaSemErro is used because a destructor must not throw.
    m_arquivo.FechaSemErro();
}

QString TSessaoCartoes::NomeArquivo() const
{
    // With no '/', lastIndexOf gives -1, so mid(0) returns the whole path.
    return m_caminho.mid(m_caminho.lastIndexOf(u'/') + 1);
}

qint64 TSessaoCartoes::TotalPaginas() const
{
    return TPaginacao::TotalPaginas(m_cartoes);
}

qint64 TSessaoCartoes::RegistroDoSlot(int slot) const
{
    // Slots outside 1 to Slots read as empty instead of indexing past the array.
    return slot >= 1 && slot <= Slots ? m_registros[size_t(slot - 1)] : -1;
}

bool TSessaoCartoes::SlotExcluido(int slot) const
{
    // The record test runs first, so m_excluidos is indexed only for a slot in range.
    return RegistroDoSlot(slot) >= 0 && m_excluidos[size_t(slot - 1)];
}

// ---------------------------------------------------------------- the file

void TSessaoCartoes::ExigeArquivoEscolhido() const
{
    if (m_caminho.isEmpty())
        throw EErro(QStringLiteral("Nenhum arquivo de cartões foi escolhido. Crie ou abra um arquivo primeiro"));
}

bool TSessaoCartoes::AbreArquivo(TAcesso acesso, bool podeCriar)
{
    ExigeArquivoEscolhido();
    m_arquivo.Vincula(m_caminho);
    bool criado = false;
    // Only podeCriar may create a file; reading opens it shared; writing needs it to exist.
    if (podeCriar)
        criado = m_arquivo.AbreOuCria();
    else if (acesso == TAcesso::Leitura)
        m_arquivo.AbreLeitura();
    else
        m_arquivo.AbreExistente();
    // If counting or the quantity check throws, the file is closed before rethrowing, so a failed
    // open leaves nothing open.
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

template<class Operacao>
void TSessaoCartoes::ComArquivo(Operacao &&operacao)
{
    // A nested call keeps the holder's open file, and only the outer call closes it.
    if (m_arquivo.Aberto()) {
        operacao();
        return;
    }
    AbreArquivo(TAcesso::Leitura);
    try {
        operacao();
    } catch (...) {
        // On failure it closes without raising, so the original exception is the one that
        // propagates.
        m_arquivo.FechaSemErro();
        throw;
    }
    m_arquivo.Fecha();
}

// ---------------------------------------------------------------- opening

TSessaoCartoes::TResultadoAbertura TSessaoCartoes::Abre(const QString &caminho, TModoAbertura modo,
                                                        TInterlocutorAbertura &interlocutor)
{
    // The path and mode in force are saved first, so a decline or failure can put them back.
    m_caminhoAnterior = m_caminho;
    m_somenteLeituraAnterior = m_somenteLeitura;
    m_caminho = caminho;
    m_suspeitaAceita = false;
    bool criado = false;
    try {
        criado = AbreParaMostrar(modo);
        // A file just made by this run is not examined; an existing one must pass Confere.
        if (!criado && !Confere(interlocutor)) {
            m_somenteLeitura = m_somenteLeituraAnterior;
            EntraEstadoFechado();
            // The path is restored only after EntraEstadoFechado, so the closed state is entered
            // with the refused path still set.
            m_caminho = m_caminhoAnterior; // declined: later commands keep the last file
            return TResultadoAbertura::Recusado;
        }
    } catch (...) {
        DesisteDaAbertura();
        throw;
    }
    // A file just made is shown as such only when the user asked to create it.
    const bool mostraCriado = criado && modo == TModoAbertura::Cria;
    MostraInicio(!mostraCriado);
    try {
        // Closed while the box waits for the user.
        m_arquivo.Fecha();
        interlocutor.AvisaAberto(mostraCriado);
    } catch (...) {
        DesisteDaAbertura();
        throw;
    }
    // ConcluiAbertura runs with the file closed, so ComArquivo reopens it for reading to refresh
    // the page label.
    ConcluiAbertura();
    return criado ? TResultadoAbertura::Criado : TResultadoAbertura::Aberto;
}

bool TSessaoCartoes::AbreParaMostrar(TModoAbertura modo)
{
    // Only a missing file is created: an existing one, writable or not, is
    // opened for reading as any other.
    if (modo != TModoAbertura::Existente && !QFileInfo::exists(m_caminho) && !QFileInfo(m_caminho).isSymLink()) {
        // AbreOuCria returning false (the file appeared meanwhile) falls through to the ordinary
        // read-only opening below.
        if (AbreArquivo(TAcesso::Escrita, true)) {
            m_somenteLeitura = false;
            // Reopened for reading so the rest of the opening shares the file like any reader.
            m_arquivo.Fecha();
            AbreArquivo(TAcesso::Leitura);
            return true;
        }
        m_arquivo.FechaSemErro();
    }
    AbreArquivo(TAcesso::Leitura);
    m_somenteLeitura = TArquivoRegistros::SoLeitura(TArquivoRegistros::ErroAoGravar(m_caminho));
    return false;
}

bool TSessaoCartoes::Confere(TInterlocutorAbertura &interlocutor)
{
    const TExameCartoes exame(m_arquivo);
    // The flag is set whenever the exam finds suspicion; ConfereAparencia later skips its check
    // while it is true.
    m_suspeitaAceita = !exame.Suspeita().isEmpty();
    const bool sobra = exame.BytesSobrando() > 0;
    if (!m_suspeitaAceita && !sobra)
        return true;
    // Closed while the questions wait for the user.
    m_arquivo.Fecha();
    if (m_suspeitaAceita && !interlocutor.ConfirmaSuspeita(exame.Suspeita()))
        return false;
    if (sobra)
        interlocutor.AvisaSobra(exame.AvisoSobra(m_caminho));
    // The questions ran with the file closed, so it is opened again for loading page 1.
    AbreArquivo(TAcesso::Leitura);
    return true;
}

void TSessaoCartoes::MostraInicio(bool carrega)
{
    try {
        // Slot 1 is set first; each loaded card then selects its own slot, so slot 1 stays only
        // when nothing loads.
        m_slotSelecionado = 1;
        if (carrega)
            CarregaPaginaAberta(1);
        else
            LimpaSlots();
        // Set here too because the LimpaSlots branch does not touch m_pagina.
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
        ComArquivo([this] { MostraPagina(); });
    } catch (...) {
        DesisteDaAbertura();
        throw;
    }
}

void TSessaoCartoes::DesisteDaAbertura() noexcept
{
    try {
        m_arquivo.FechaSemErro();
        // The file is closed before the path is restored, so nothing stays open on either path.
        m_caminho = m_caminhoAnterior;
        m_somenteLeitura = m_somenteLeituraAnterior;
        EntraEstadoFechado();
    } catch (...) {
        // Already unwinding from the failure that is being reported.
    }
}

void TSessaoCartoes::MostraReescrito()
{
    // The current path is saved as the previous one, so a failure here closes the session but
    // keeps this path.
    m_caminhoAnterior = m_caminho;
    m_somenteLeituraAnterior = m_somenteLeitura;
    try {
        m_arquivo.FechaSemErro();
        AbreArquivo(TAcesso::Leitura);
        m_slotSelecionado = 1;
        CarregaPaginaAberta(1);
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
    // The watch is restarted only for a different path, so showing the same file again keeps its
    // watch.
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
    m_pagina = 1;
    Seleciona(1);
    // Page 0 of 0 yields the "000 / 000" label.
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
    // A record at or past the end loads nothing and returns false, ending the page's loop.
    if (m_arquivo.NoFim())
        return false;
    TCartao lido;
    m_arquivo.Le(lido);
    // The record, its deleted mark and its exact bytes are kept; the bytes are what later writes
    // and reloads compare against.
    m_registros[size_t(slot - 1)] = registro;
    m_excluidos[size_t(slot - 1)] = lido.EstaExcluido();
    m_mostrados[size_t(slot - 1)] = lido.ParaBytes();
    emit SlotCarregado(slot, lido);
    Seleciona(slot);
    return true;
}

void TSessaoCartoes::CarregaPagina(qint64 pagina)
{
    ComArquivo([this, pagina] { CarregaPaginaAberta(pagina); });
}

void TSessaoCartoes::CarregaPaginaAberta(qint64 pagina)
{
    // A file shortened by another program since the last page was shown:
    // its last page stands in for a page that no longer exists.
    m_cartoes = m_arquivo.Tamanho();
    // Example: page 5 asked for when the file now holds 14 cards (3 pages) shows page 3.
    m_pagina = std::min(pagina, TPaginacao::TotalPaginas(m_cartoes));
    LimpaSlots();
    qint64 registro = TPaginacao::PrimeiroRegistro(m_pagina);
    // On page 3 of 14 cards, records 12 and 13 fill slots 1 and 2; slots 3 to 6 stay empty from
    // LimpaSlots.
    for (int slot = 1; slot <= Slots && CarregaSlot(slot, registro); ++slot)
        ++registro;
    MostraPagina();
    // Each CarregaSlot has already moved m_slotSelecionado, so this reselects the last card
    // loaded, or the earlier slot on an empty page.
    Seleciona(m_slotSelecionado);
}

void TSessaoCartoes::MostraPagina()
{
    m_cartoes = m_arquivo.Tamanho();
    // The count behind the label is kept so a reload can tell whether it changed.
    m_cartoesMostrados = m_cartoes;
    emit PaginaMostrada(m_pagina, TPaginacao::TotalPaginas(m_cartoes));
}

void TSessaoCartoes::MostraCartao(qint64 registro)
{
    ComArquivo([this, registro] { MostraCartaoAberto(registro); });
}

void TSessaoCartoes::MostraCartaoAberto(qint64 registro)
{
    CarregaPaginaAberta(TPaginacao::PaginaDoRegistro(registro));
    // Selecting after the load overrides the last loaded slot with the card's own slot.
    Seleciona(TPaginacao::SlotDoRegistro(registro));
}

void TSessaoCartoes::MostraPaginaDoRegistro(qint64 registro)
{
    CarregaPaginaAberta(TPaginacao::PaginaDoRegistro(registro));
}

void TSessaoCartoes::Seleciona(int slot)
{
    m_slotSelecionado = slot;
    emit SelecaoMudou(slot);
}

// ---------------------------------------------------------------- changes made elsewhere

QString TSessaoCartoes::MensagemAlteradoFora()
{
    return QStringLiteral("O arquivo de cartões foi alterado por outro programa desde que a página foi mostrada. "
                          "Nada foi gravado; a página foi mostrada de novo como o arquivo está agora.");
}

void TSessaoCartoes::RecusaAlteradoFora()
{
    // The page is shown again before the throw, so the user sees the file as it now is.
    RecarregaPaginaAberta();
    throw EErro(MensagemAlteradoFora());
}

bool TSessaoCartoes::RecarregaPagina()
{
    bool mudou = false;
    ComArquivo([this, &mudou] { mudou = RecarregaPaginaAberta(); });
    return mudou;
}

bool TSessaoCartoes::RecarregaPaginaAberta()
{
    // This may close the album and raise before any card is searched.
    ConfereAparencia();
    const int slot = m_slotSelecionado;
    const qint64 registro = RegistroSelecionado();
    // Snapshots taken before the reload, to compare against afterwards.
    const auto registrosAntes = m_registros;
    const auto mostradosAntes = m_mostrados;
    const qint64 cartoesAntes = m_cartoesMostrados;
    // With no card selected the default TBusca (-1, complete) falls to reloading the same page.
    const TConferenciaCartoes::TBusca busca = registro >= 0
                                                  ? TConferenciaCartoes::Procura(m_arquivo, registro,
                                                                                 m_mostrados[size_t(slot - 1)])
                                                  : TConferenciaCartoes::TBusca{};
    if (busca.Registro >= 0) {
        MostraCartaoAberto(busca.Registro);
    } else if (!busca.Completa) {
        // Not near its old place in a file too large to read whole: the
        // file is taken as a new one, from its start.
        m_slotSelecionado = 1;
        CarregaPaginaAberta(1);
        Seleciona(1);
    } else {
        // The card is gone from a file searched whole: the same page, clamped to the file, is
        // reloaded and the same slot reselected, whatever it now holds.
        CarregaPaginaAberta(m_pagina);
        Seleciona(slot);
    }
    // A card appended beyond the shown page changes only m_cartoesMostrados, which still counts as
    // a change.
    return m_registros != registrosAntes || m_mostrados != mostradosAntes || m_cartoesMostrados != cartoesAntes;
}

void TSessaoCartoes::ConfereAparencia()
{
    // A file the user accepted as suspect at opening is not judged again.
    if (m_suspeitaAceita)
        return;
    const TExameCartoes exame(m_arquivo);
    if (exame.Sinais().isEmpty())
        return;
    // Not the file that was opened any more: nothing may be written to it,
    // not even by a command that works on the last file chosen.
    const QString nome = NomeArquivo();
    // Both paths are cleared, so neither a later command nor a restore from m_caminhoAnterior
    // brings this file back.
    m_caminho.clear();
    m_caminhoAnterior.clear();
    EntraEstadoFechado();
    throw EErro(QStringLiteral("O arquivo %1 foi mudado por outro programa e não parece mais um arquivo de cartões: "
                               "%2. Ele foi fechado e nada foi gravado nele")
                    .arg(nome, exame.Sinais()));
}
