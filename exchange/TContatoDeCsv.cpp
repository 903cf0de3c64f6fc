// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TContatoDeCsv.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {
using enum TColunaCsv::Papel;

// Trims each part, drops the blank ones and joins the rest with one space, so {" Dr.", "Ana", "
// "} gives "Dr. Ana".
QString Junta(std::initializer_list<QString> partes)
{
    QStringList cheias;
    for (const QString &p : partes)
        if (!p.trimmed().isEmpty())
            cheias << p.trimmed();
    return cheias.join(u' ');
}

// Google joins several values of one cell with " ::: ".
QStringList Valores(const QString &celula, bool varios)
{
    // A column not marked as holding several values gives its cell as one value, even when the
    // cell contains " ::: ".
    if (!varios)
        return {celula};
    QStringList valores = celula.split(QStringLiteral(" ::: "));
    // Only empty pieces go, so "a ::: " gives {"a"}; a piece of spaces is kept.
    valores.removeAll(QString());
    return valores;
}
} // namespace

bool TContatoDeCsv::TEndereco::Vazio() const
{
    // Ruas is joined so that a list of empty street lines counts as empty; a field of only spaces
    // makes the address non-empty.
    return Ruas.join(QString()).isEmpty() && Numero.isEmpty() && Complemento.isEmpty() && Bairro.isEmpty()
           && Cidade.isEmpty() && Estado.isEmpty() && Cep.isEmpty() && Pais.isEmpty() && Formatado.isEmpty();
}

// The street lines as a Brazilian address is written: "Rua XV de Novembro,
// 1200 - Sala 3", further street lines, then the neighbourhood.
QStringList TContatoDeCsv::TEndereco::Linhas() const
{
    // Example: Ruas {"Rua XV de Novembro"}, Numero "1200", Complemento "Sala 3", Bairro "Centro"
    // give {"Rua XV de Novembro, 1200 - Sala 3", "Centro"}; with none of the three, Ruas comes
    // back untouched and untrimmed.
    const bool numero = !Numero.trimmed().isEmpty(), complemento = !Complemento.trimmed().isEmpty();
    const bool bairro = !Bairro.trimmed().isEmpty();
    if (!numero && !complemento && !bairro)
        return Ruas;
    QStringList linhas = Ruas;
    // Only the first street line is trimmed; with no street, the number starts the line without
    // the ", " before it.
    QString primeira = linhas.isEmpty() ? QString() : linhas.takeFirst().trimmed();
    const auto acrescenta = [&primeira](const QString &parte, const QString &separador) {
        primeira += (primeira.isEmpty() ? QString() : separador) + parte.trimmed();
    };
    if (numero)
        acrescenta(Numero, QStringLiteral(", "));
    if (complemento)
        acrescenta(Complemento, QStringLiteral(" - "));
    // The first line goes back even when empty, so an address with only a neighbourhood gives {"",
    // "Centro"}.
    linhas.prepend(primeira);
    if (bairro)
        linhas << Bairro.trimmed();
    return linhas;
}

void TContatoDeCsv::Inicia()
{
    *this = TContatoDeCsv();
}

void TContatoDeCsv::Aplica(const TColunaCsv &coluna, const QString &v, TContato &c)
{
    // Returning here keeps an ignored column from creating an address group through operator[]
    // below.
    if (coluna.Funcao == Ignorada)
        return;
    // Every non-ignored column creates its group's entry, even a name or telephone column; such
    // entries stay empty and Conclui skips them through Vazio.
    TEndereco &e = m_enderecos[coluna.Grupo];
    switch (coluna.Funcao) {
    case NomeCompleto:
        m_completo = v;
        break;
    case Prenome:
        m_prenome = v;
        break;
    case NomeMeio:
        m_meio = v;
        break;
    case Sobrenome:
        m_sobrenome = v;
        break;
    case Prefixo:
        m_prefixo = v;
        break;
    case Sufixo:
        m_sufixo = v;
        break;
    case NomeFantasia:
        m_fantasia = v;
        break;
    case Numero:
        e.Numero = v;
        break;
    case Complemento:
        e.Complemento = v;
        break;
    case Bairro:
        e.Bairro = v;
        break;
    case Cargo:
        c.Cargo = v;
        break;
    case Ender1:
        // Ender1 and Ender2 are held apart from the groups; Conclui puts them ahead of group 0's
        // street lines.
        m_ender1 = v;
        m_comEnder = true;
        break;
    case Ender2:
        m_ender2 = v;
        m_comEnder = true;
        break;
    case Ender3:
        e.Cidade = v;
        break;
    case Rua:
    case Estendido:
    case CaixaPostal:
        // Street, extended address and post box become street lines in the order their columns are
        // applied.
        e.Ruas << v;
        break;
    case Cidade:
        e.Cidade = v;
        break;
    case Estado:
        e.Estado = v;
        break;
    case CodigoPostal:
        e.Cep = v;
        break;
    case Pais:
        e.Pais = v;
        break;
    case Formatado:
        e.Formatado = v;
        break;
    case Empresa:
        c.Empresa = v;
        break;
    case Departamento:
        c.UnidadesEmpresa << v;
        break;
    case TelefonePrincipal:
        m_principal = v;
        break;
    case Telefone:
        for (const QString &t : Valores(v, coluna.Varios))
            c.Telefones.push_back({t});
        break;
    case Email:
        c.Emails << Valores(v, coluna.Varios);
        break;
    case Notas:
        c.Notas << v;
        break;
    case Ignorada:
        break;
    }
}

void TContatoDeCsv::Conclui(TContato &c)
{
    if (m_comEnder)
        m_enderecos[0].Ruas = QStringList{m_ender1, m_ender2} + m_enderecos[0].Ruas;
    c.NomeFormatado = m_completo;
    // Prefix before the given names and suffix after the family name: "Dr.", "Ana", "Maria" give
    // Prenome "Dr. Ana Maria".
    c.Prenome = Junta({m_prefixo, m_prenome, m_meio});
    c.Sobrenome = Junta({m_sobrenome, m_sufixo});
    // A trade name is how a company is known: its card's name when no
    // person is named, its company when the legal name is missing.
    if (!m_fantasia.trimmed().isEmpty()) {
        if (c.Empresa.trimmed().isEmpty())
            c.Empresa = m_fantasia;
        else if (m_completo.trimmed().isEmpty() && c.Prenome.isEmpty() && c.Sobrenome.isEmpty())
            c.NomeFormatado = m_fantasia;
    }
    if (!m_principal.isEmpty()) {
        // The main number is removed wherever the phone columns also gave it and then put at the
        // front, so it appears once and first.
        std::erase_if(c.Telefones, [&](const TContato::TTelefone &t) { return t.Numero == m_principal; });
        c.Telefones.insert(c.Telefones.begin(), {m_principal, 1});
    }
    bool escolhido = false;
    for (auto &[grupo, e] : m_enderecos) {
        if (e.Vazio())
            continue;
        // std::exchange returns the old flag: the first non-empty group in ascending group order
        // fills the card, and each later one only raises EnderecosExtras.
        if (std::exchange(escolhido, true)) {
            ++c.EnderecosExtras;
            continue;
        }
        c.Ruas = e.Linhas();
        // When the street lines are all blank, the formatted address, split at its line breaks,
        // stands in for them.
        if (c.Ruas.join(QString()).trimmed().isEmpty() && !e.Formatado.isEmpty())
            c.Ruas = e.Formatado.split(u'\n');
        c.Localidade = e.Cidade;
        c.Regiao = e.Estado;
        c.CodigoPostal = e.Cep;
        c.Pais = e.Pais;
    }
}
