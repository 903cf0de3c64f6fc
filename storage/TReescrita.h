// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"
#include "base/TRelatoProgresso.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TSubstituicaoSegura;

// Rebuilds the card file through its ".TMP" work file: organize by a field
// and purge of the deleted cards. The card file is never touched until the
// work file is whole and on the disk; then the work file is renamed over it
// in one atomic step (TSubstituicaoSegura), so the card file is always
// either the old or the new one, keeps its mode, owner and group, and a
// card file reached through a link is replaced where it really lies. Before
// anything is written a card file with stray bytes after its last whole
// card, or with several hard links, is refused.
//
// The caller opens the card file. A successful rewrite closes both files and
// tells what it did (Feito). Any failure, or a stop asked for through the
// progress report, removes the work file and leaves the card file as it was
// (and open).
class TReescrita
{
public:
    // Organize copies the cards in key order through a memory window of
    // `cartoesPorJanela` cards, reading the card file once per window.
    static constexpr qint32 JanelaPadrao = (240 << 20) / TCartao::TamanhoRegistro;

    TReescrita(TArquivoRegistros &arqCartoes, TArquivoRegistros &arqTemp, const QString &nomeArquivo,
               qint32 cartoesPorJanela = JanelaPadrao);

    // The bytes of a card that a rewrite changes: its number and its text
    // lengths (cut to 30). Everything else goes over as it was.
    struct TCabecalho
    {
        std::array<char, TCartao::TamanhoNumero> Numero;
        std::array<char, TCartao::NumeroCampos> Tamanhos;
    };
    // What a finished rewrite did, enough to make the old file again from
    // the new one: for each card of the new file, the record of the old file
    // it came from and that record's header as it was; the cards left out,
    // with their records and bytes.
    struct TFeito
    {
        std::vector<qint32> Origem;
        std::vector<TCabecalho> CabecalhosAntes;
        std::vector<std::pair<qint64, TCartao::Bytes>> Retirados;
    };
    // Handed over once, after the rewrite: a million cards' record is not
    // worth a copy.
    TFeito EntregaFeito() { return std::move(m_feito); }

    // All cards, in the order of the chosen field's text (TCartao::Campo,
    // ordered by TListaChaves); cards with equal texts keep their order.
    // Progress counts the scan and the copy (twice the cards). False when
    // stopped through `relato`, which is heard until the replace.
    bool Organiza(int campo, const TRelatoProgresso &relato = {});
    // Only the cards whose mark is 0, in their order. As Organiza.
    bool EliminaExcluidos(const TRelatoProgresso &relato = {});

private:
    bool OrganizaEm(int campo, const TRelatoProgresso &relato);
    bool EliminaEm(const TRelatoProgresso &relato);
    // Runs a rewrite; a want of memory becomes a message for the user.
    bool TraduzFaltaDeMemoria(const QString &tarefa, const std::function<bool()> &reescrita);
    // Refuses what cannot be rewritten and makes the work file, bound to ArqTemp.
    std::unique_ptr<TSubstituicaoSegura> CriaTrabalho();
    // The new place of each record, in key order; false when stopped.
    bool Ordena(int campo, std::vector<qint32> &lugar, const TRelatoProgresso &relato);
    // Appends a card read from the card file to the work file as card
    // `numero`, renumbering it in place; its header as it was goes to Feito.
    void Acrescenta(char *lido, qint32 numero);
    void Conclui(TSubstituicaoSegura &troca);

    TArquivoRegistros &ArqCartoes;
    TArquivoRegistros &ArqTemp;
    const QString NomeArquivo;
    const qint32 CartoesPorJanela;
    bool m_substituido = false; // the new file has taken the card file's name
    TFeito m_feito;
};
