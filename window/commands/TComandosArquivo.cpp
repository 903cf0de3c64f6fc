#include "window/commands/TComandosArquivo.h"

#include "session/TSessaoCartoes.h"
#include "storage/TExameCartoes.h"
#include "widgets/TCursor.h"
#include "widgets/TDialogos.h"
#include "window/commands/LigaComando.h"

#include <QFileInfo>
#include <QWidget>

namespace {
const QString AvisoAberto = QStringLiteral("Arquivo de Cartão Aberto");
const QString AvisoCriado = QStringLiteral("Arquivo de Cartão Criado");
} // namespace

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
    Abre(caminho, podeCriar, false);
}

void TComandosArquivo::Criar()
{
    const QString caminho = TDialogos::Atual().SalvaArquivo(m_janela);
    if (caminho.isEmpty())
        return;
    // Create never empties a file: one that exists is opened as it is, and
    // so is one made by someone else since the dialog closed.
    Abre(caminho, true, !QFileInfo::exists(caminho));
}

void TComandosArquivo::Abre(const QString &caminho, bool podeCriar, bool avisaCriado)
{
    TCursor::Ampulheta();
    const auto resultado = m_sessao.Abre(caminho, podeCriar, [this](const TExameCartoes &e) { return Confere(e); });
    if (resultado == TSessaoCartoes::TResultadoAbertura::Recusado) {
        TCursor::Padrao();
        return;
    }
    const bool criado = avisaCriado && resultado == TSessaoCartoes::TResultadoAbertura::Criado;
    m_sessao.MostraInicio(!criado);
    // The box waits for the user: no busy cursor over it.
    TCursor::Padrao();
    TDialogos::Atual().Informacao(m_janela, criado ? AvisoCriado : AvisoAberto);
    m_sessao.ConcluiAbertura();
    TCursor::Padrao();
    emit ArquivoAbertoOuCriado(caminho);
}

bool TComandosArquivo::Confere(const TExameCartoes &exame)
{
    const TCursor::Normal cursor; // the boxes below wait for the user
    if (!exame.Suspeita().isEmpty() && !TDialogos::Atual().Confirmacao(m_janela, exame.Suspeita()))
        return false;
    if (exame.BytesSobrando() > 0)
        TDialogos::Atual().Erro(m_janela, exame.AvisoSobra());
    return true;
}
