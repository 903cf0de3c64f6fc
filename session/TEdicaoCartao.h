// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/TAlteracaoArquivo.h"
#include "session/TUsoArquivo.h"
#include "storage/TCartao.h"

#include <QString>
#include <QStringList>

class TSessaoCartoes;

// One card being edited, over the session: the selected card or a new one
// at the file's end. It holds the card file open for its life, reads the
// card when made, writes the texts or the mark it is given, and says what
// happened.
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
    // holds the card the slot shows. A failure leaves the file closed.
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
    // Closes the file, reporting a failure; it is closed quietly when the
    // edit ends otherwise.
    void Conclui() { m_uso.Conclui(); }

private:
    TResultado Grava(TCartao cartao, TAlteracaoArquivo::TTipo tipo);
    // The file opened again, so that what follows reads the disk; false
    // when it is no longer the file the card was read from.
    bool ReabreMesmoArquivo();
    TResultado Recusa();

    TSessaoCartoes &m_sessao;
    TUsoArquivo m_uso;
    const bool m_novo;
    qint64 m_registro = 0;
    int m_slot = 1;
    TCartao m_lido;
    std::optional<TEstado> m_estado; // of the last write tried
};
