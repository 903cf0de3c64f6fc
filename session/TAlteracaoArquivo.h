// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/TCartao.h"
#include "storage/TReescrita.h"

#include <QString>
#include <optional>
#include <vector>

// One change made to a card file, as a value: what changed, with the bytes
// before and after, so that a later undo or sync can act on it without the
// session that made it.
struct TAlteracaoArquivo
{
    enum class TTipo { Inclusao, Alteracao, Exclusao, Recuperacao, Importacao, Organizacao, Eliminacao };

    // A card written in place, or appended (then nothing was there before).
    struct TCartaoGravado
    {
        qint64 Registro = 0;
        std::optional<TCartao::Bytes> Antes;
        TCartao::Bytes Depois{};
    };

    TTipo Tipo = TTipo::Inclusao;
    QString Caminho;
    // Cards in the file before and after; an import appended the records
    // from CartoesAntes on.
    qint64 CartoesAntes = 0;
    qint64 CartoesDepois = 0;
    // New, alter, remove and recover: the one card written.
    std::vector<TCartaoGravado> Gravados;
    // Organize and purge: how the new file was made from the old one.
    TReescrita::TFeito Reescrita;
};
