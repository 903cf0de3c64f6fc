// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/TOpcoesLinhaComando.h"

#include <cstdio>

// "--importar" and "--exportar": the menu commands' import and export run
// without a window, on Qt Core alone (no display is needed). The summary
// goes to `saida`, every failure to `erros`; the card file and the target
// are written all or nothing, as from the menu.
class TTrocaLinhaComando
{
public:
    TTrocaLinhaComando(FILE *saida, FILE *erros) : m_saida(saida), m_erros(erros) {}

    // Runs the import or export `opcoes` asks for; returns the exit code.
    int Executa(const TOpcoesLinhaComando &opcoes) const;

private:
    void Importa(const TOpcoesLinhaComando &opcoes) const;
    void Exporta(const TOpcoesLinhaComando &opcoes) const;
    void Escreve(FILE *arquivo, const QString &texto) const;

    FILE *m_saida;
    FILE *m_erros;
};
