// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What a CSV column holds, told by its header name: this program's own
// export, the exports of the common mail and address-book programs (Google,
// Outlook in English and Portuguese, Thunderbird, LinkedIn), Brazilian ERP
// and accounting exports ("Razão Social", "Logradouro", "Bairro", "UF") and
// plain lower-case names, without regard to case, accents or "_" for a space.
struct TColunaCsv
{
    enum Papel {
        Ignorada,
        NomeCompleto,
        Prenome,
        NomeMeio,
        Sobrenome,
        Prefixo,
        Sufixo,
        Ender1,
        Ender2,
        Ender3,
        Rua,
        Estendido,
        CaixaPostal,
        Cidade,
        Estado,
        CodigoPostal,
        Pais,
        Formatado,
        Empresa,
        Departamento,
        Telefone,
        TelefonePrincipal,
        Email,
        Notas,
        Cargo,
        NomeFantasia, // a company's trade name: the card's name when no person is named
        Numero,       // the house number, after the street
        Complemento,  // "Sala 3", after the number
        Bairro        // the neighbourhood, a line of its own
    };
    // What the header row says of the file as a whole.
    struct TContexto
    {
        bool ComSobrenome = false; // "Nome" is then the given name
        bool ComCargo = false;     // a "Job Title" column: "Title" is then "Mr." or "Dr."
        // A "Business State" column: a plain "Estado" is then the home
        // address's, as Outlook in Portuguese names it.
        bool ComEstadoComercial = false;
    };

    static TColunaCsv De(const QString &cabecalho, TContexto contexto);
    static TColunaCsv De(const QString &cabecalho);

    Papel Funcao = Ignorada;
    int Grupo = 0;         // which address a column belongs to
    bool Varios = false;   // several values joined by " ::: "
    bool Agrupada = false; // named for its kind of address ("Business State")
};
