#pragma once

#include "session/TVigiaArquivo.h"
#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class TExameCartoes;

// The open card file, without any window: its path, the page shown, the
// selected slot, which record each of the six slots shows, and the one
// record buffer that every read and write of a card goes through.
//
// The file is not held open between commands: each command opens it
// (TUsoArquivo), works, and closes it. The path outlives a close, so the
// maintenance commands still work on the last file that opened.
//
// A page loads its slots in order and each load selects its slot, so the
// last card loaded ends up selected. A new card is written from the buffer
// as it was last read: the bytes behind each text and the alignment bytes
// of the record last held go with it.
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

    explicit TSessaoCartoes(QObject *pai = nullptr);
    ~TSessaoCartoes() override;

    bool EstaAberta() const { return m_aberta; }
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
    // The record the card editor works on.
    qint64 RegistroEmEdicao() const { return m_registroEmEdicao; }
    const TCartao &Registro() const { return m_registro; }
    // Open only while a command works on it.
    const TArquivoRegistros &Arquivo() const { return m_arquivo; }

    // For the commands that work on the open file: the file itself and the
    // record buffer they read into.
    TArquivoRegistros &Arquivo() { return m_arquivo; }
    TCartao &Registro() { return m_registro; }

    // Opens the file at Caminho() for one command. Only "create" may make a
    // missing file (true when it did); any other gets "File not found".
    bool AbreArquivo(bool podeCriar = false);
    void FechaArquivo();
    void FechaArquivoSemErro() noexcept;

    // Opening a card file, with the file open for the command throughout.
    // Binds the path (remembering the one before); false when the user
    // declined a file that looks like no card file (`confirma` said no):
    // the session is then closed and the path back to the one before.
    enum class TResultadoAbertura { Aberto, Criado, Recusado };
    TResultadoAbertura Abre(const QString &caminho, bool podeCriar,
                            const std::function<bool(const TExameCartoes &)> &confirma);
    // After Abre: page 1 loaded (unless the file was just created), the
    // session open.
    void MostraInicio(bool carrega);
    // Selects slot 1, shows page 1 and closes the file: the opening is over.
    void ConcluiAbertura();
    // An opening that failed: the file closed, the path back to the one
    // before, the closed state.
    void DesisteDaAbertura() noexcept;
    // After a rewrite of the whole file (organize, purge, import): page 1 of
    // what it holds now, as an opening does.
    void MostraReescrito();

    // The closed state: no card shown, slot 1 marked, page "000 / 000".
    void EntraEstadoFechado();

    // Page view; the file must be open for the command.
    void CarregaPagina(qint64 pagina);
    // Shows the page number and total, as the file now stands.
    void MostraPagina();
    // Loads the page that holds `registro` and selects its slot.
    void MostraCartao(qint64 registro);
    // Loads the page that holds `registro`.
    void MostraPaginaDoRegistro(qint64 registro);
    void Seleciona(int slot);

    // Card editing; the file must be open for the command.
    // The selected card; "Nenhum cartão selecionado" for an empty slot.
    void EditaSelecionado();
    // A new card, at the file's end.
    void EditaNovo();
    // Reads the card being edited into the buffer (no read for a new one).
    void LeEmEdicao(bool le);
    // Writes the buffer as the card being edited; "File not found" when the
    // file is gone since it was opened.
    void GravaEmEdicao();
    // After an edit: the card shown again in its slot, or a new card on the
    // page that holds it, and selected. Nothing when the write was refused
    // because the file had changed.
    void MostraEditado();
    void MostraNovo();
    // Whether the last edit reached the file.
    bool EdicaoGravada() const { return m_edicaoGravada; }

    // The page shown again as the file now stands, the file open for the
    // command. The selection stays on the card it was on (the same bytes),
    // on whatever page it now is; a card no longer in the file leaves the
    // slot selected. True when what the album shows has changed.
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
    void ExigeArquivoEscolhido() const;
    bool CarregaSlot(int slot, qint64 registro);
    void LimpaSlots();
    void MarcaAberta();
    // Whether the file still holds `bytes` as record `registro`.
    bool Contem(qint64 registro, const TCartao::Bytes &bytes);
    // The first record holding `bytes`, -1 for none; `registro` is tried first.
    qint64 Procura(qint64 registro, const TCartao::Bytes &bytes);
    [[noreturn]] void RecusaAlteradoFora();
    void VigiaMudou();

    TArquivoRegistros m_arquivo;
    TCartao m_registro;
    QString m_caminho;
    QString m_caminhoAnterior;
    bool m_aberta = false;
    qint64 m_pagina = 1;
    qint64 m_cartoes = 0;
    int m_slotSelecionado = 1;
    qint64 m_registroEmEdicao = 0;
    std::array<qint64, Slots> m_registros;
    std::array<bool, Slots> m_excluidos{};
    std::array<TCartao::Bytes, Slots> m_mostrados{}; // each slot's bytes as shown
    qint64 m_cartoesMostrados = 0;                   // the card count behind the page label
    TCartao::Bytes m_lidoEmEdicao{};                 // the edited card as the editor read it
    bool m_edicaoNova = false;
    bool m_edicaoRecusada = false;
    bool m_edicaoGravada = false;
    TVigiaArquivo m_vigia;
};
