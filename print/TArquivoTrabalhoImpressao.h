// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/TArquivoRegistros.h"
#include "storage/TArquivoTrabalho.h"
#include "storage/TCartao.h"
#include "base/TRelatoProgresso.h"

#include <QString>
#include <functional>
#include <vector>

// The work file that a report is printed from: the chosen cards copied
// beside the card file as "X.BAK". It is made new: a file or link of that
// name, even the card file itself, is never opened, let alone emptied, unless
// it proves to be a left-over of a killed print (TArquivoTrabalho), which
// is removed. Once made it is ours, and it goes with this object on every
// path.
class TArquivoTrabalhoImpressao
{
public:
    // Creates the work file of the card file at `caminhoCartoes`; an
    // existing one is reported by name.
    explicit TArquivoTrabalhoImpressao(const QString &caminhoCartoes);
    ~TArquivoTrabalhoImpressao();
    TArquivoTrabalhoImpressao(const TArquivoTrabalhoImpressao &) = delete;
    TArquivoTrabalhoImpressao &operator=(const TArquivoTrabalhoImpressao &) = delete;

    const QString &Caminho() const { return m_arquivo.Caminho(); }
    // The work file, open.
    TArquivoRegistros &Arquivo() { return m_arquivo; }

    // Reads one card of the card file.
    using TLeitura = std::function<TCartao(qint64 registro)>;
    // Appends records `registros`, in that order, each as `le` gives it. On
    // disk when it returns, so a full disk is reported here. False when
    // `progresso` asked to stop.
    bool Copia(const TLeitura &le, const std::vector<qint64> &registros, const TRelatoProgresso &progresso = {});

    // How many of the cards copied are marked as deleted (the report leaves
    // them out).
    qint64 Excluidos() const { return m_excluidos; }

    // Closes the work file, reporting a failure, and removes it; removed by
    // the destructor anyway when the close fails.
    void Remove();

private:
    TArquivoTrabalho m_trabalho;
    TArquivoRegistros m_arquivo;
    qint64 m_excluidos = 0;
};
