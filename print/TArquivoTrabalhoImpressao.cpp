// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TArquivoTrabalhoImpressao.h"

#include "storage/EInOutError.h"
#include "storage/NomeTrabalho.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <unistd.h>

TArquivoTrabalhoImpressao::TArquivoTrabalhoImpressao(const QString &caminhoCartoes)
{
    const QString caminho = NomeTrabalho(caminhoCartoes, QStringLiteral(".BAK"));
    m_arquivo.Vincula(caminho);
    // ".BAK" is the usual name of a backup, which the user may well have.
    try {
        m_arquivo.CriaExclusivo();
    } catch (const EInOutError &e) {
        if (e.codigo() != EEXIST)
            throw;
        throw EErro(QStringLiteral("Já existe um arquivo chamado %1, que a impressão usaria como arquivo de "
                                   "trabalho. Remova-o ou renomeie-o e imprima de novo")
                        .arg(QDir::toNativeSeparators(caminho)));
    }
}

TArquivoTrabalhoImpressao::~TArquivoTrabalhoImpressao()
{
    if (m_removido)
        return;
    m_arquivo.FechaSemErro();
    ::unlink(QFile::encodeName(m_arquivo.Caminho()).constData());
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
    m_arquivo.Apaga();
    m_removido = true;
}
