// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/TAlteracaoArquivo.h"
#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"

#include <QString>
#include <QStringList>
#include <optional>

class TSessaoCartoes;

// One card being edited, over the session: the selected card or a new one
// at the file's end. It reads the card when made and writes the texts or
// the mark it is given, and says what happened. The card file is open only
// for the read and for the write, never while the editor waits for the
// user: another window or program may use it meanwhile, and the write
// checks that the card is still the one read.
//
// A card written holds zeros behind each text and in its alignment bytes,
// so nothing erased from it, and nothing of a card read before, reaches the
// file. A text an alter gets back unchanged keeps its bytes as they are on
// disk, whatever they hold.
class TEdicaoCartao
{
public:
    enum class TAlvo { Selecionado, Novo };
    enum class TEstado { Gravado, AlteradoFora, Falhou };
    struct TResultado
    {
        TEstado Estado = TEstado::Falhou;
        // Why nothing was written; empty when written.
        QString Mensagem;
        TAlteracaoArquivo Alteracao;
        bool Gravado() const { return Estado == TEstado::Gravado; }
    };

    // The selected card: "Nenhum cartão selecionado" for an empty slot, and
    // MensagemAlteradoFora (the page shown again) when the file no longer
    // holds the card the slot shows. The file is closed when it returns.
    TEdicaoCartao(TSessaoCartoes &sessao, TAlvo alvo);
    TEdicaoCartao(const TEdicaoCartao &) = delete;
    TEdicaoCartao &operator=(const TEdicaoCartao &) = delete;

    bool Novo() const { return m_novo; }
    // The record edited (for a new card, the file's end when last looked at).
    qint64 Registro() const { return m_registro; }
    // The card as read; an empty card for a new one.
    const TCartao &Lido() const { return m_lido; }

    // New and alter: the seven texts, Nome first, each cut to 30 characters;
    // the card is not deleted afterwards.
    TResultado GravaTextos(const QStringList &textos);
    // Remove and recover: the card as read, marked deleted or not.
    TResultado Marca(bool excluido);
    // After the command's dialog: the card shown again in its slot (alter,
    // remove, recover; not after a write refused because the file changed),
    // or a new card written shown on its page; selected.
    void MostraResultado();
    // Ends the edit: nothing is written after it.
    void Conclui() { m_concluida = true; }

private:
    TResultado Grava(TCartao cartao, TAlteracaoArquivo::TTipo tipo);
    TResultado Recusa();

    TSessaoCartoes &m_sessao;
    const bool m_novo;
    bool m_concluida = false;
    TArquivoRegistros::TIdentidade m_identidade; // the file the card was read from
    qint64 m_registro = 0;
    int m_slot = 1;
    TCartao m_lido;
    std::optional<TEstado> m_estado; // of the last write tried
};
