// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/TColunaCsv.h"
#include "exchange/TContato.h"

#include <QString>
#include <QStringList>
#include <map>

// Fills a TContato from the fields of one CSV row, each told by its column:
// the name from its parts or whole (else a company's trade name), the first
// address group that holds anything (the others only counted) with its
// street written as in Brazil ("Rua XV de Novembro, 1200 - Sala 3", the
// neighbourhood on the next line), the main telephone first, and the
// several values Google joins in one cell.
class TContatoDeCsv
{
public:
    // Forgets the row before; called at each row.
    void Inicia();
    // One non-empty field of the row, decoded; an ignored column adds nothing.
    void Aplica(const TColunaCsv &coluna, const QString &valor, TContato &contato);
    // Puts together what the row's fields gave.
    void Conclui(TContato &contato);

private:
    struct TEndereco
    {
        QStringList Ruas;
        QString Numero, Complemento, Bairro;
        QString Cidade, Estado, Cep, Pais, Formatado;
        bool Vazio() const;
        QStringList Linhas() const;
    };

    std::map<int, TEndereco> m_enderecos; // by the columns' address group
    QString m_completo, m_prenome, m_meio, m_sobrenome, m_prefixo, m_sufixo, m_fantasia;
    QString m_ender1, m_ender2;
    QString m_principal;
    bool m_comEnder = false;
};
