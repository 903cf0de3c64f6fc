// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The card files last opened or created: absolute paths, newest first, no
// repeats, at most Maximo, kept in the settings as an array and written only
// when the list changed.
class TArquivosRecentes
{
public:
    static constexpr int Maximo = 8;

    QStringList Lista() const;
    // Puts the file at the top, moving it there if it was listed already.
    void Acrescenta(const QString &caminho);
    // Drops the files that no longer exist; returns the list left.
    QStringList RetiraAusentes();
    void Limpa();

private:
    // The first Maximo entries of the array as stored, unchecked; `tamanho`
    // gets the size the array claims.
    QStringList Gravada(int *tamanho = nullptr) const;
    void Grava(const QStringList &lista);
};
