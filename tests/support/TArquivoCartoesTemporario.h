// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

// A card file holding `cartoes`, in a folder of its own that goes with it,
// opened for the exchange commands to read.
struct TArquivoCartoesTemporario
{
    explicit TArquivoCartoesTemporario(const QList<TCartao> &cartoes);
    QString Caminho() const;

    QTemporaryDir pasta;
    TArquivoRegistros cartoes;
};
