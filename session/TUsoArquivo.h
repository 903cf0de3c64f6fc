// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class TSessaoCartoes;

// The session's card file open for the length of one command: opened here,
// closed by Conclui (whose failure is the command's), or quietly when the
// command ends in a failure of its own.
class TUsoArquivo
{
public:
    explicit TUsoArquivo(TSessaoCartoes &sessao);
    ~TUsoArquivo();
    TUsoArquivo(const TUsoArquivo &) = delete;
    TUsoArquivo &operator=(const TUsoArquivo &) = delete;

    void Conclui();

private:
    TSessaoCartoes &m_sessao;
    bool m_concluido = false;
};
