// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TTrocaLinhaComando.h"

#include "base/TNumeroTexto.h"

#include "app/TInterrupcao.h"
#include "exchange/TExportacao.h"
#include "exchange/TImportacao.h"
#include "base/EErro.h"
#include "storage/TArquivoRegistros.h"
#include "storage/TExameCartoes.h"

#include <QFile>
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
    // A file that looks suspect stops the command with nothing written, since the confirmation the
    // window asks for cannot be given here; leftover bytes only bring a warning on the error
    // stream.
    if (!exame.Suspeita().isEmpty())
        throw EErro(QStringLiteral("\"%1\" não parece um arquivo de cartões; abra-o pela janela para confirmar. "
                                   "Nada foi mudado")
                        .arg(cartoes.Caminho()));
    if (exame.BytesSobrando() > 0)
        aviso(exame.AvisoSobra(cartoes.Caminho()));
}

// The count with the matching singular or plural noun.
QString Cartoes(qint64 n)
{
    return TNumeroTexto::Quantidade(n, QStringLiteral("cartão"), QStringLiteral("cartões"));
}
} // namespace

int TTrocaLinhaComando::Executa(const TOpcoesLinhaComando &opcoes) const
{
    // Each failure becomes one "cartoes: …" line on the error stream and exit status SaidaFalha;
    // bad_alloc is caught before std::exception so that it gets its own text.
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
    // A card file that does not exist is made only when the import is whole:
    // a failure or an interruption leaves no empty card file behind.
    TArquivoRegistros cartoes;
    cartoes.Vincula(opcoes.arquivo);
    // A card file that exists is examined as one opened from the menu; one that does not is left
    // to the write step.
    if (cartoes.AbreSeExiste())
        Examina(cartoes,
                [this](const QString &aviso) { Escreve(m_erros, QStringLiteral("cartoes: %1\n").arg(aviso)); });

    // Signals are caught from here to the end of the method, through both the analysis and the
    // write.
    const TInterrupcao interrupcao;
    TImportacao importacao;
    // A failure after a signal reports the interruption rather than the importer's error text.
    if (!importacao.Analisa(opcoes.troca, cartoes, interrupcao.Relato()))
        throw EErro(interrupcao.Sinal() ? TInterrupcao::Mensagem() : importacao.Erro());
    for (const QString &linha : importacao.Resumo().Linhas())
        Escreve(m_saida, linha + u'\n');
    // Duplicates are skipped only when some were found and --incluir-duplicatas was not given.
    const bool pula = !opcoes.incluiDuplicatas && importacao.Resumo().Duplicatas.Quantidade > 0;
    const qint64 gravados = importacao.Grava(cartoes, opcoes.arquivo, pula, interrupcao.Relato());
    // A negative count means the write was stopped by a signal.
    if (gravados < 0)
        throw EErro(TInterrupcao::Mensagem());
    // The "s" on "importado" is added for any count but 1, including 0.
    QString fim = QStringLiteral("%1 importado%2 em %3")
                      .arg(Cartoes(gravados), gravados == 1 ? QString() : QStringLiteral("s"), opcoes.arquivo);
    if (pula)
        fim += QStringLiteral(" (prováveis duplicatas puladas: %1)")
                   .arg(TNumeroTexto::Numero(importacao.Resumo().Duplicatas.Quantidade));
    Escreve(m_saida, fim + QStringLiteral(".\n"));
}

void TTrocaLinhaComando::Exporta(const TOpcoesLinhaComando &opcoes) const
{
    TArquivoRegistros cartoes;
    cartoes.Vincula(opcoes.arquivo);
    cartoes.AbreLeitura();
    Examina(cartoes, [this](const QString &aviso) { Escreve(m_erros, QStringLiteral("cartoes: %1\n").arg(aviso)); });
    TExportacao::TOpcoes exportacao;
    // LeTroca accepted only a last segment ending in .csv or .vcf, so the last dot of the whole
    // path gives the same extension here.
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
    // Flushed after each text so that summary and error lines keep their order when both streams
    // go to one place.
    std::fputs(texto.toLocal8Bit().constData(), arquivo);
    std::fflush(arquivo);
}
