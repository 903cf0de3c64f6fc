// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TArquivoCartoesTemporario.h"

#include "support/ApoioCartoes.h"

TArquivoCartoesTemporario::TArquivoCartoesTemporario(const QList<TCartao> &lista)
{
    // The cards are written first, so binding and AbreOuCria find them already on disk.
    apoio_comum::Grava(Caminho(), lista);
    cartoes.Vincula(Caminho());
    cartoes.AbreOuCria();
}

QString TArquivoCartoesTemporario::Caminho() const
{
    // The name is fixed; the object's own temporary folder keeps it apart from other tests.
    return pasta.filePath(QStringLiteral("CARTOES.TXT"));
}
