// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/TSessaoCartoes.h"

// The session's card file open for the length of one command: opened here,
// closed by Conclui (whose failure is the command's), or quietly when the
// command ends in a failure of its own.
class TUsoArquivo
{
public:
    TUsoArquivo(TSessaoCartoes &sessao, TSessaoCartoes::TAcesso acesso);
    ~TUsoArquivo();
    TUsoArquivo(const TUsoArquivo &) = delete;
    TUsoArquivo &operator=(const TUsoArquivo &) = delete;

    void Conclui();

private:
    TSessaoCartoes &m_sessao;
    bool m_concluido = false;
};
