// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TArquivoTrabalhoImpressao.h"

#include "storage/EInOutError.h"
#include "storage/NomeTrabalho.h"

#include <QDir>

TArquivoTrabalhoImpressao::TArquivoTrabalhoImpressao(const QString &caminhoCartoes)
{
    const QString caminho = NomeTrabalho(caminhoCartoes, QStringLiteral(".BAK"));
    // ".BAK" is the usual name of a backup, which the user may well have:
    // only a left-over of a print of ours that was killed is removed.
    switch (m_trabalho.Cria(caminho)) {
    case TArquivoTrabalho::TNome::Criado:
        break;
    case TArquivoTrabalho::TNome::EmUso:
        throw EErro(
            TArquivoTrabalho::MensagemOcupado(TArquivoTrabalho::TNome::EmUso, caminho, QStringLiteral("imprimir")));
    case TArquivoTrabalho::TNome::Alheio:
        throw EErro(QStringLiteral("Já existe um arquivo chamado %1, que a impressão usaria como arquivo de "
                                   "trabalho. Remova-o ou renomeie-o e imprima de novo")
                        .arg(QDir::toNativeSeparators(caminho)));
    }
    m_arquivo.AdotaDescritor(m_trabalho.Descritor(), caminho);
}

TArquivoTrabalhoImpressao::~TArquivoTrabalhoImpressao()
{
    // The work file itself goes with m_trabalho, only if still ours.
    m_arquivo.FechaSemErro();
}

bool TArquivoTrabalhoImpressao::Copia(const TLeitura &le, const std::vector<qint64> &registros,
                                      const TRelatoProgresso &progresso)
{
    const qint64 total = qint64(registros.size());
    for (qint64 i = 0; i < total; ++i) {
        if (progresso && !progresso(i, total))
            return false;
        const TCartao cartao = le(registros[size_t(i)]);
        if (cartao.EstaExcluido())
            ++m_excluidos;
        m_arquivo.Posiciona(m_arquivo.Tamanho());
        m_arquivo.Escreve(cartao);
    }
    m_arquivo.Descarrega();
    return true;
}

void TArquivoTrabalhoImpressao::Remove()
{
    m_arquivo.Fecha();
    m_trabalho.Apaga();
}
