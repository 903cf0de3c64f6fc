// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <array>

// What an import will do, counted before anything is written: the cards,
// the texts changed to fit a card, what did not fit at all, and the likely
// duplicates. Each list keeps the first few cases to show.
struct TResumoImportacao
{
    static constexpr int MaxExemplos = 5;
    // The longest example shown, in characters.
    static constexpr int TamanhoExemplo = 80;
    // The text as one line of at most TamanhoExemplo characters ("…" ends a cut one).
    static QString UmaLinha(const QString &texto);
    // "text read → text stored" in one line, the stored text always whole
    // (the text read is cut to leave it room).
    static QString Exemplo(const QString &lido, const QString &guardado);

    // What a card has no place for.
    enum Sobra {
        SegundoTelefone,
        EmailComNota,
        CodigoPostal,
        Pais,
        SegundoEndereco,
        Departamento,
        Cargo,
        NumeroSobras
    };
    static QString NomeSobra(Sobra sobra);

    struct TContagem
    {
        qint64 Quantidade = 0;
        QStringList Exemplos;
        void Conta(const QString &exemplo);
        // Whether Conta still keeps its example; it keeps only the first few.
        bool QuerExemplo() const { return Exemplos.size() < MaxExemplos; }
    };

    qint64 Cartoes = 0;
    TContagem Transliterados; // cards with a text romanized or changed to a plain letter
    TContagem Cortados;       // cards with a text cut at 30 characters
    TContagem Removidos;      // cards that lost control characters or characters with no Latin form
    std::array<TContagem, NumeroSobras> NaoCouberam{};
    TContagem Duplicatas; // same Nome and Telef as a card in the file or before in the import
    QStringList ColunasIgnoradas;
    QStringList Avisos; // what the reader skipped, with its line

    // The summary as the user reads it, a line each (examples indented).
    QStringList Linhas() const;
};
