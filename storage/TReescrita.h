#pragma once

#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"

#include <QString>

// Rebuilds the card file through its ".TMP" work file: organize by a field
// and purge of the deleted cards. The card file is never touched until the
// work file is whole and on the disk; then the work file is renamed over it
// in one atomic step, so the card file is always either the old or the new
// one. The caller opens the card file; a successful rewrite closes both and
// leaves `regAtual` holding the last card read.
class TReescrita
{
public:
    // Organize copies the cards in key order through a memory window of
    // `cartoesPorJanela` cards, reading the card file once per window.
    static constexpr qint32 JanelaPadrao = (240 << 20) / TCartao::TamanhoRegistro;

    TReescrita(TArquivoRegistros &arqCartoes, TArquivoRegistros &arqTemp, TCartao &regAtual,
               const QString &nomeArquivo, qint32 cartoesPorJanela = JanelaPadrao);

    // All cards, in the order of the chosen field's key (TCartao::Campo).
    void Organiza(int campo);
    // Only the cards whose mark is 0, in their order.
    void EliminaExcluidos();

private:
    void CriaTrabalho();
    // Appends a card read from the card file to the work file as card
    // `numero`, renumbering it in place.
    void Acrescenta(char *lido, qint32 numero);
    void Conclui();

    TArquivoRegistros &ArqCartoes;
    TArquivoRegistros &ArqTemp;
    TCartao &RegAtual;
    const QString NomeArquivo;
    const qint32 CartoesPorJanela;
};
