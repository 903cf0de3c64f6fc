/*
 * A scope guard that, when an exception leaves its scope, closes the card file, restores the
 * previous file name and puts the window back in the closed state.
 */
#include "window/TGuardaAbertura.h"

#include "window/TJanelaAlbum.h"

#include <exception>

TGuardaAbertura::TGuardaAbertura(TJanelaAlbum &janela)
    : m_janela(janela), m_nomeAnterior(janela.NomeArquivo), m_excecoes(std::uncaught_exceptions())
{
}

TGuardaAbertura::~TGuardaAbertura()
{
    // A count no higher than at construction means the scope is ending normally.
    if (std::uncaught_exceptions() <= m_excecoes)
        return;
    try {
        m_janela.ArqCartoes.FechaSemErro();
        m_janela.NomeArquivo = m_nomeAnterior;
        m_janela.EntraEstadoFechado();
    } catch (...) {
        // Already unwinding from the failure that is being reported.
    }
}
