// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/TUsoArquivo.h"

TUsoArquivo::TUsoArquivo(TSessaoCartoes &sessao, TSessaoCartoes::TAcesso acesso) : m_sessao(sessao)
{
    m_sessao.AbreArquivo(acesso);
}

TUsoArquivo::~TUsoArquivo()
{
    if (!m_concluido)
        m_sessao.FechaArquivoSemErro();
}

void TUsoArquivo::Conclui()
{
    m_concluido = true;
    // The work is marked done before closing, so if FechaArquivo throws, the destructor does not
    // try to close again.
    m_sessao.FechaArquivo();
}
