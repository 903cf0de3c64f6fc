// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TTrocaLinhaComando.h"

#include "exchange/TExportacao.h"
#include "exchange/TImportacao.h"
#include "base/EErro.h"
#include "storage/TArquivoRegistros.h"
#include "storage/TExameCartoes.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <functional>
#include <new>

namespace {
// What opening a card file from the menu checks; a question the menu would
// ask cannot be asked here, so a file that looks like no card file is left
// alone.
void Examina(TArquivoRegistros &cartoes, const std::function<void(const QString &)> &aviso)
{
    TExameCartoes::VerificaQuantidade(cartoes.Tamanho());
    const TExameCartoes exame(cartoes);
    if (!exame.Suspeita().isEmpty())
        throw EErro(QStringLiteral("\"%1\" não parece um arquivo de cartões; abra-o pela janela para confirmar. "
                                   "Nada foi mudado")
                        .arg(cartoes.Caminho()));
    if (exame.BytesSobrando() > 0)
        aviso(exame.AvisoSobra());
}

QString Cartoes(qint64 n)
{
    return n == 1 ? QStringLiteral("1 cartão") : QStringLiteral("%1 cartões").arg(n);
}
} // namespace

int TTrocaLinhaComando::Executa(const TOpcoesLinhaComando &opcoes) const
{
    try {
        if (opcoes.acao == TOpcoesLinhaComando::TAcao::Importa)
            Importa(opcoes);
        else
            Exporta(opcoes);
        return 0;
    } catch (const EErro &e) {
        Escreve(m_erros, QStringLiteral("cartoes: %1\n").arg(e.mensagem()));
    } catch (const std::bad_alloc &) {
        Escreve(m_erros, QStringLiteral("cartoes: memória insuficiente\n"));
    } catch (const std::exception &e) {
        Escreve(m_erros, QStringLiteral("cartoes: %1\n").arg(QString::fromLocal8Bit(e.what())));
    }
    return SaidaFalha;
}

void TTrocaLinhaComando::Importa(const TOpcoesLinhaComando &opcoes) const
{
    TArquivoRegistros cartoes;
    cartoes.Vincula(opcoes.arquivo);
    const bool criado = cartoes.AbreOuCria();
    // A card file made here for an import that then failed goes again.
    bool concluido = false;
    const auto desfaz = qScopeGuard([&] {
        if (!criado || concluido)
            return;
        cartoes.FechaSemErro();
        if (QFileInfo(opcoes.arquivo).size() == 0)
            QFile::remove(opcoes.arquivo);
    });
    if (!criado)
        Examina(cartoes,
                [this](const QString &aviso) { Escreve(m_erros, QStringLiteral("cartoes: %1\n").arg(aviso)); });

    TImportacao importacao;
    if (!importacao.Analisa(opcoes.troca, cartoes))
        throw EErro(importacao.Erro());
    for (const QString &linha : importacao.Resumo().Linhas())
        Escreve(m_saida, linha + u'\n');
    const bool pula = !opcoes.incluiDuplicatas && importacao.Resumo().Duplicatas.Quantidade > 0;
    const qint64 gravados = importacao.Grava(cartoes, opcoes.arquivo, pula);
    concluido = true;
    QString fim = QStringLiteral("%1 importado%2 em %3")
                      .arg(Cartoes(gravados), gravados == 1 ? QString() : QStringLiteral("s"), opcoes.arquivo);
    if (pula)
        fim += QStringLiteral(" (prováveis duplicatas puladas: %1)").arg(importacao.Resumo().Duplicatas.Quantidade);
    Escreve(m_saida, fim + QStringLiteral(".\n"));
}

void TTrocaLinhaComando::Exporta(const TOpcoesLinhaComando &opcoes) const
{
    TArquivoRegistros cartoes;
    cartoes.Vincula(opcoes.arquivo);
    cartoes.AbreLeitura();
    Examina(cartoes, [this](const QString &aviso) { Escreve(m_erros, QStringLiteral("cartoes: %1\n").arg(aviso)); });
    TExportacao::TOpcoes exportacao;
    exportacao.Tipo = opcoes.troca.section(u'.', -1).toLower() == QStringLiteral("csv") ? TExportacao::Csv
                                                                                        : TExportacao::VCard;
    exportacao.Separador = opcoes.separador;
    exportacao.IncluiExcluidos = opcoes.incluiExcluidos;
    const qint64 escritos = TExportacao::Exporta(cartoes, opcoes.troca, exportacao);
    cartoes.Fecha();
    Escreve(m_saida, QStringLiteral("%1 exportado%2 para %3.\n")
                         .arg(Cartoes(escritos), escritos == 1 ? QString() : QStringLiteral("s"), opcoes.troca));
}

void TTrocaLinhaComando::Escreve(FILE *arquivo, const QString &texto) const
{
    std::fputs(texto.toLocal8Bit().constData(), arquivo);
    std::fflush(arquivo);
}
