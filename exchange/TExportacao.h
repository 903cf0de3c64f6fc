// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/TFormatoTroca.h"
#include "exchange/TOpcoesExportacao.h"
#include "storage/TArquivoRegistros.h"
#include "base/TRelatoProgresso.h"

#include <QString>
#include <optional>
#include <vector>

class QIODevice;

// Export of a card file's cards as vCard 4.0 or CSV.
class TExportacao
{
public:
    using Formato = TFormatoTroca::Formato;
    using enum TFormatoTroca::Formato;

    using TOpcoes = TOpcoesExportacao;

    // Writes the chosen cards of the open card file to `saida`. Returns the
    // number written, or -1 when the user stopped. A failed write raises.
    static qint64 Escreve(TArquivoRegistros &cartoes, QIODevice *saida, const TOpcoes &opcoes,
                          const TRelatoProgresso &relato = {});

    // The same into the file `destino`, written whole beside it and renamed
    // into place: a failure or a stop leaves the old file (or none) as it was.
    static qint64 Exporta(TArquivoRegistros &cartoes, const QString &destino, const TOpcoes &opcoes,
                          const TRelatoProgresso &relato = {});
};
