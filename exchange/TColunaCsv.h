// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What a CSV column holds, told by its header name: this program's own
// export, the exports of the common mail and address-book programs (Google,
// Outlook in English and Portuguese, Thunderbird, LinkedIn) and plain
// lower-case names, without regard to case, accents or "_" for a space.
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
        Cargo
    };
    // What the header row says of the file as a whole.
    struct TContexto
    {
        bool ComSobrenome = false; // "Nome" is then the given name
        bool ComCargo = false;     // a "Job Title" column: "Title" is then "Mr." or "Dr."
    };

    static TColunaCsv De(const QString &cabecalho, TContexto contexto);
    static TColunaCsv De(const QString &cabecalho);

    Papel Funcao = Ignorada;
    int Grupo = 0;       // which address a column belongs to
    bool Varios = false; // several values joined by " ::: "
};
