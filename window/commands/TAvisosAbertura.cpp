// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commands/TAvisosAbertura.h"

#include "widgets/TCursor.h"
#include "widgets/TDialogos.h"

bool TAvisosAbertura::ConfirmaSuspeita(const QString &pergunta)
{
    const TCursor::Normal cursor;
    // "Sim" lets new cards be written into a file that may be a document.
    return TDialogos::Atual().ConfirmacaoPadraoNao(m_janela, pergunta);
}

void TAvisosAbertura::AvisaSobra(const QString &aviso)
{
    const TCursor::Normal cursor;
    TDialogos::Atual().Erro(m_janela, aviso);
}

void TAvisosAbertura::AvisaAberto(bool criado)
{
    TCursor::Padrao();
    TDialogos::Atual().Informacao(m_janela, criado ? QStringLiteral("Arquivo de Cartão Criado")
                                                   : QStringLiteral("Arquivo de Cartão Aberto"));
}
