// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commands/TComandosArquivo.h"

#include "session/TSessaoCartoes.h"
#include "widgets/TCursor.h"
#include "widgets/TDialogos.h"
#include "window/commands/LigaComando.h"
#include "window/commands/TAvisosAbertura.h"

#include <QFileInfo>
#include <QWidget>

TComandosArquivo::TComandosArquivo(TSessaoCartoes &sessao, QWidget *janela, const TAcoes &acoes)
    : QObject(janela), m_sessao(sessao), m_janela(janela)
{
    LigaComando(acoes.criar, janela, [this] { Criar(); });
    LigaComando(acoes.abrir, janela, [this] { Abrir(); });
    LigaComando(acoes.fechar, janela, [this] { Fecha(); });
    LigaComando(acoes.sair, janela, [janela] { janela->close(); });
    LigaBotao(acoes.botaoSaida, janela, [janela] { janela->close(); });
}

void TComandosArquivo::Fecha()
{
    TCursor::Ampulheta();
    m_sessao.EntraEstadoFechado();
    TCursor::Padrao();
}

void TComandosArquivo::Abrir()
{
    const QString caminho = TDialogos::Atual().AbreArquivo(m_janela);
    if (!caminho.isEmpty())
        AbreArquivo(caminho, true);
}

void TComandosArquivo::AbreArquivo(const QString &caminho, bool podeCriar)
{
    Abre(caminho, podeCriar ? TSessaoCartoes::TModoAbertura::AbreOuCria : TSessaoCartoes::TModoAbertura::Existente);
}

void TComandosArquivo::Criar()
{
    const QString caminho = TDialogos::Atual().SalvaArquivo(m_janela);
    if (caminho.isEmpty())
        return;
    // Create never empties a file: one that exists is opened as it is, and
    // so is one made by someone else since the dialog closed.
    Abre(caminho,
         QFileInfo::exists(caminho) ? TSessaoCartoes::TModoAbertura::AbreOuCria : TSessaoCartoes::TModoAbertura::Cria);
}

void TComandosArquivo::Abre(const QString &caminho, TSessaoCartoes::TModoAbertura modo)
{
    TCursor::Ampulheta();
    TAvisosAbertura avisos(m_janela);
    const auto resultado = m_sessao.Abre(caminho, modo, avisos);
    TCursor::Padrao();
    if (resultado != TSessaoCartoes::TResultadoAbertura::Recusado)
        emit ArquivoAbertoOuCriado(caminho);
}
