// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// A contact as the readers found it, before it is fitted into a card: the
// few things a card can hold, plus what it cannot, so that the import can
// say what was left out.
struct TContato
{
    struct TTelefone
    {
        QString Numero;
        // Lower is preferred; a telephone marked with no rank has none.
        int Preferencia = SemPreferencia;
        static constexpr int SemPreferencia = 1000;
    };

    QString NomeFormatado; // FN, or a name column
    QString Sobrenome;     // N: family name
    QString Prenome;       // N: given and middle names, in order
    QStringList Ruas;      // street lines, in order
    QString Localidade;
    QString Regiao;
    QString CodigoPostal;
    QString Pais;
    QString Empresa;
    QStringList UnidadesEmpresa; // ORG's units after the company name
    QString Cargo;               // the job title
    std::vector<TTelefone> Telefones;
    QStringList Emails;
    QStringList Notas;
    int EnderecosExtras = 0; // addresses after the one that was kept
    // The source wrote a name, empty or not (as this program's exports do):
    // an empty one then stays empty instead of taking the company's.
    bool NomeExplicito = false;

    bool Vazio() const;
};
