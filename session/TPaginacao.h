// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// The page arithmetic of the album: six cards to a page, pages and slots
// counted from 1, records from 0.
class TPaginacao
{
public:
    static constexpr int SlotsPorPagina = 6;

    // The pages the cards need, at least 1: the last page is the last
    // card's, never an empty one after it.
    static qint64 TotalPaginas(qint64 cartoes);
    // The page that holds the last card (1 for an empty file).
    static qint64 PaginaDoUltimo(qint64 cartoes);
    static qint64 PaginaDoRegistro(qint64 registro);
    static int SlotDoRegistro(qint64 registro);
    static qint64 PrimeiroRegistro(qint64 pagina);
    // "Pág: 002 / 005": at least three digits each.
    static QString Rotulo(qint64 pagina, qint64 total);
};
