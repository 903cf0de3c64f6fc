// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commands/TComandosArquivo.h"

#include "base/EErro.h"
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

QString TComandosArquivo::PastaInicial() const
{
    return m_sessao.Caminho().isEmpty() ? QString() : QFileInfo(m_sessao.Caminho()).absolutePath();
}

void TComandosArquivo::Abrir()
{
    const QString caminho = TDialogos::Atual().AbreArquivo(m_janela, PastaInicial());
    if (caminho.isEmpty())
        return;
    // A mistyped name must not look like a card file whose cards are gone:
    // the album stays as it was and the user learns how to make a new one.
    if (!QFileInfo::exists(caminho))
        throw EErro(QStringLiteral("O arquivo \"%1\" não existe. Para começar um arquivo de cartões novo, use "
                                   "\"Criar arquivo\" no menu Arquivo")
                        .arg(caminho));
    AbreArquivo(caminho);
}

void TComandosArquivo::AbreArquivo(const QString &caminho)
{
    Abre(caminho, TSessaoCartoes::TModoAbertura::Existente);
}

void TComandosArquivo::Criar()
{
    const QString caminho = TDialogos::Atual().SalvaArquivo(m_janela, PastaInicial());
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
