// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/TVigiaArquivo.h"
#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"

#include <QObject>
#include <QString>
#include <array>

class TInterlocutorAbertura;

// The open card file, without any window: its path, the page shown, the
// selected slot and which record each of the six slots shows. It offers
// whole operations: open a file, show a page or a card; over it, an edit of
// one card (TEdicaoCartao) and the work on the whole file (TTrabalhoArquivo)
// are operations too. Changes come back as values (TAlteracaoArquivo).
//
// The file is not held open between commands: each operation opens it,
// works, and closes it; nor while a dialog waits for the user, so that
// another window or program may use it meanwhile. What only reads opens it
// for reading, beside other readers. The path outlives a close, so the maintenance
// commands still work on the last file that opened. Whatever reads cards
// reads them into a record of its own; nothing read is carried into a card
// written.
//
// A page loads its slots in order and each load selects its slot, so the
// last card loaded ends up selected.
//
// Another program may change the file between two commands. Each slot keeps
// the bytes it was shown with, and a card is altered, removed or recovered
// only while the file still holds those bytes; otherwise nothing is written,
// the page is shown again as the file now stands and the command fails with
// MensagemAlteradoFora. While a file is open it is watched: a change made
// elsewhere is announced by ArquivoMudouFora, once no command is working on
// the file, and RecarregaPagina then shows it.
class TSessaoCartoes : public QObject
{
    Q_OBJECT

public:
    static constexpr int Slots = 6;
    // What an operation does to the file: readers share it, a writer has it alone.
    enum class TAcesso { Leitura, Escrita };

    explicit TSessaoCartoes(QObject *pai = nullptr);
    ~TSessaoCartoes() override;

    bool EstaAberta() const { return m_aberta; }
    // The file last opened may only be read here (its mode, a read-only
    // mount, another user's file): nothing writes to it.
    bool SomenteLeitura() const { return m_somenteLeitura; }
    // The card file last chosen; empty before any.
    const QString &Caminho() const { return m_caminho; }
    // The name without its folder.
    QString NomeArquivo() const;
    qint64 Pagina() const { return m_pagina; }
    // Records in the file when it was last looked at.
    qint64 Cartoes() const { return m_cartoes; }
    qint64 TotalPaginas() const;
    int SlotSelecionado() const { return m_slotSelecionado; }
    // The record a slot shows, -1 for an empty slot (slots count from 1).
    qint64 RegistroDoSlot(int slot) const;
    bool SlotExcluido(int slot) const;
    qint64 RegistroSelecionado() const { return RegistroDoSlot(m_slotSelecionado); }
    // Whether an operation holds the card file open now.
    bool ArquivoAberto() const { return m_arquivo.Aberto(); }

    // Opens a card file and shows its page 1, asking and telling the user
    // through `interlocutor`. Existente refuses a missing file ("File not
    // found"); AbreOuCria makes it; Cria makes it and, when it did, shows it
    // as created (empty, "criado"). A file this run may not write opens
    // read-only (SomenteLeitura). A file declined leaves the session
    // closed on the path before; so does a failure, which raises.
    enum class TModoAbertura { Existente, AbreOuCria, Cria };
    enum class TResultadoAbertura { Aberto, Criado, Recusado };
    TResultadoAbertura Abre(const QString &caminho, TModoAbertura modo, TInterlocutorAbertura &interlocutor);
    // The closed state: no card shown, slot 1 marked, page "000 / 000".
    void EntraEstadoFechado();

    // After a rewrite of the whole file (organize, purge): page 1 of what it
    // holds now, as an opening does; a file that cannot be shown leaves the
    // session closed, and raises.
    void MostraReescrito();

    // Page view, each opening the file for itself unless an operation holds it.
    void CarregaPagina(qint64 pagina);
    // Loads the page that holds `registro` and selects its slot.
    void MostraCartao(qint64 registro);
    void Seleciona(int slot);

    // The page shown again as the file now stands. The selection stays on
    // the card it was on (the same bytes), on whatever page it now is; a card
    // no longer in the file leaves the slot selected. Only the records near
    // the card's old place are searched: in a larger file, a card not among
    // them gives page 1. A file that no longer looks like a card file closes
    // the album and raises. True when what the album shows has changed.
    bool RecarregaPagina();
    // The watcher's delay between a change and ArquivoMudouFora.
    void DefineEsperaVigia(std::unique_ptr<TEspera> espera) { m_vigia.DefineEspera(std::move(espera)); }

    static QString MensagemAlteradoFora();

signals:
    void AberturaMudou(bool aberta);
    // The file is shown: its name goes in the title.
    void ArquivoApresentado();
    void SlotsLimpos();
    void SlotCarregado(int slot, const TCartao &cartao);
    // Page 0 of 0 in the closed state.
    void PaginaMostrada(qint64 pagina, qint64 total);
    void SelecaoMudou(int slot);
    // The open file was changed, replaced or removed by another program, or
    // by this one (a reload then finds nothing new).
    void ArquivoMudouFora();

private:
    friend class TUsoArquivo;
    friend class TEdicaoCartao;
    friend class TTrabalhoArquivo;

    // The file at Caminho() opened for one operation. Only "create" may make
    // a missing file (true when it did); any other gets "File not found".
    bool AbreArquivo(TAcesso acesso, bool podeCriar = false);
    void FechaArquivo();
    void FechaArquivoSemErro() noexcept;
    TArquivoRegistros &Arquivo() { return m_arquivo; }
    // Runs `operacao` with the file open, opening and closing it unless an
    // operation already holds it.
    template<class Operacao>
    void ComArquivo(Operacao &&operacao);

    void ExigeArquivoEscolhido() const;
    // The steps of Abre.
    bool AbreParaMostrar(TModoAbertura modo);
    bool Confere(TInterlocutorAbertura &interlocutor);
    void MostraInicio(bool carrega);
    void ConcluiAbertura();
    void DesisteDaAbertura() noexcept;
    void CarregaPaginaAberta(qint64 pagina);
    void MostraCartaoAberto(qint64 registro);
    void MostraPaginaDoRegistro(qint64 registro);
    void MostraPagina();
    bool CarregaSlot(int slot, qint64 registro);
    void LimpaSlots();
    void MarcaAberta();
    // The bytes slot `slot` was shown with.
    const TCartao::Bytes &Mostrado(int slot) const { return m_mostrados[size_t(slot - 1)]; }
    // The page shown again, the file open, and the command failed with
    // MensagemAlteradoFora.
    [[noreturn]] void RecusaAlteradoFora();
    bool RecarregaPaginaAberta();
    // A file that another program has made into something that does not
    // look like a card file (unless the user took it so when opening):
    // the album closes, the path is forgotten, and the command fails.
    void ConfereAparencia();

    TArquivoRegistros m_arquivo;
    QString m_caminho;
    QString m_caminhoAnterior;
    bool m_aberta = false;
    bool m_somenteLeitura = false;
    bool m_somenteLeituraAnterior = false;
    bool m_suspeitaAceita = false; // the user opened the file though it looked like no card file
    qint64 m_pagina = 1;
    qint64 m_cartoes = 0;
    int m_slotSelecionado = 1;
    std::array<qint64, Slots> m_registros;
    std::array<bool, Slots> m_excluidos{};
    std::array<TCartao::Bytes, Slots> m_mostrados{}; // each slot's bytes as shown
    qint64 m_cartoesMostrados = 0;                   // the card count behind the page label
    TVigiaArquivo m_vigia;
};
