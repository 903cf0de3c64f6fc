// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TColunaCsv.h"

#include <QHash>
#include <QRegularExpression>

namespace {
// Lower case, no accents, "_" as a space, single spaces: "Anotações " -> "anotacoes".
QString Normaliza(const QString &cabecalho)
{
    // Form D splits an accented letter into its base and a combining mark, so the filter below
    // drops the accent: "ç" becomes "c" plus U+0327.
    const QString decomposto = cabecalho.normalized(QString::NormalizationForm_D);
    QString s;
    // U+FEFF, the byte-order mark, can lead the first header of a UTF-8 file and is dropped with
    // the marks.
    for (const QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing && c != QChar(0xFEFF))
            s += c == u'_' ? QChar(u' ') : c.toLower();
    // Trims and collapses whitespace runs, so "Home  _Phone" becomes "home phone".
    return s.simplified();
}
} // namespace

// The checks run in a fixed order and the first hit wins: the context-dependent names, the exact
// table, the numbered three-part pattern, the kind-before-part pattern, then the part-before-kind
// pattern. Anything else comes back as Ignorada.
TColunaCsv TColunaCsv::De(const QString &cabecalho, TContexto contexto)
{
    // Keys must be in normalized form (lower case, no accents, single spaces), or they can never
    // match. An exact hit leaves Grupo at 0, so "home phone" and "work phone" are both plain
    // Telefone of the first group.
    static const QHash<QString, Papel> nomes = {
        // this program's own export
        {QStringLiteral("endereco 1"), Ender1},
        {QStringLiteral("endereco 2"), Ender2},
        {QStringLiteral("endereco 3"), Ender3},
        {QStringLiteral("telefone"), Telefone},
        {QStringLiteral("observacao"), Notas},
        // names
        {QStringLiteral("name"), NomeCompleto},
        {QStringLiteral("full name"), NomeCompleto},
        {QStringLiteral("display name"), NomeCompleto},
        {QStringLiteral("nome completo"), NomeCompleto},
        {QStringLiteral("nome de exibicao"), NomeCompleto},
        {QStringLiteral("given name"), Prenome},
        {QStringLiteral("first name"), Prenome},
        {QStringLiteral("firstname"), Prenome},
        {QStringLiteral("primeiro nome"), Prenome},
        {QStringLiteral("additional name"), NomeMeio},
        {QStringLiteral("middle name"), NomeMeio},
        {QStringLiteral("segundo nome"), NomeMeio},
        {QStringLiteral("family name"), Sobrenome},
        {QStringLiteral("last name"), Sobrenome},
        {QStringLiteral("lastname"), Sobrenome},
        {QStringLiteral("surname"), Sobrenome},
        {QStringLiteral("sobrenome"), Sobrenome},
        {QStringLiteral("name prefix"), Prefixo},
        {QStringLiteral("tratamento"), Prefixo},
        {QStringLiteral("name suffix"), Sufixo},
        {QStringLiteral("suffix"), Sufixo},
        {QStringLiteral("sufixo"), Sufixo},
        // the job
        {QStringLiteral("job title"), Cargo},
        {QStringLiteral("position"), Cargo},
        {QStringLiteral("cargo"), Cargo},
        {QStringLiteral("organization title"), Cargo},
        {QStringLiteral("organization 1 - title"), Cargo},
        // company
        {QStringLiteral("empresa"), Empresa},
        {QStringLiteral("company"), Empresa},
        {QStringLiteral("company name"), Empresa},
        {QStringLiteral("organization"), Empresa},
        {QStringLiteral("organisation"), Empresa},
        {QStringLiteral("organization name"), Empresa},
        {QStringLiteral("organization 1 - name"), Empresa},
        {QStringLiteral("org"), Empresa},
        {QStringLiteral("razao social"), Empresa},
        {QStringLiteral("nome fantasia"), NomeFantasia},
        {QStringLiteral("department"), Departamento},
        {QStringLiteral("departamento"), Departamento},
        {QStringLiteral("organization department"), Departamento},
        {QStringLiteral("organization 1 - department"), Departamento},
        // telephones
        {QStringLiteral("primary phone"), TelefonePrincipal},
        {QStringLiteral("telefone principal"), TelefonePrincipal},
        {QStringLiteral("phone"), Telefone},
        {QStringLiteral("phone number"), Telefone},
        {QStringLiteral("telephone"), Telefone},
        {QStringLiteral("mobile"), Telefone},
        {QStringLiteral("business phone"), Telefone},
        {QStringLiteral("business phone 2"), Telefone},
        {QStringLiteral("company main phone"), Telefone},
        {QStringLiteral("work phone"), Telefone},
        {QStringLiteral("home phone"), Telefone},
        {QStringLiteral("home phone 2"), Telefone},
        {QStringLiteral("mobile phone"), Telefone},
        {QStringLiteral("mobile number"), Telefone},
        {QStringLiteral("other phone"), Telefone},
        {QStringLiteral("telefone comercial"), Telefone},
        {QStringLiteral("telefone comercial 2"), Telefone},
        {QStringLiteral("telefone residencial"), Telefone},
        {QStringLiteral("telefone residencial 2"), Telefone},
        {QStringLiteral("telefone da empresa"), Telefone},
        {QStringLiteral("telefone principal da empresa"), Telefone},
        {QStringLiteral("celular"), Telefone},
        {QStringLiteral("telefone celular"), Telefone},
        {QStringLiteral("tel"), Telefone},
        {QStringLiteral("outro telefone"), Telefone},
        // e-mail
        {QStringLiteral("e-mail"), Email},
        {QStringLiteral("email"), Email},
        {QStringLiteral("e-mail address"), Email},
        {QStringLiteral("email address"), Email},
        {QStringLiteral("e-mail 2 address"), Email},
        {QStringLiteral("e-mail 3 address"), Email},
        {QStringLiteral("primary email"), Email},
        {QStringLiteral("secondary email"), Email},
        {QStringLiteral("email principal"), Email},
        {QStringLiteral("e-mail principal"), Email},
        {QStringLiteral("endereco de email"), Email},
        {QStringLiteral("endereco de e-mail"), Email},
        {QStringLiteral("endereco de email 2"), Email},
        {QStringLiteral("endereco de email 3"), Email},
        // notes
        {QStringLiteral("notes"), Notas},
        {QStringLiteral("note"), Notas},
        {QStringLiteral("anotacoes"), Notas},
        {QStringLiteral("notas"), Notas},
        {QStringLiteral("observacoes"), Notas},
        // an address in plain columns
        {QStringLiteral("address"), Rua},
        {QStringLiteral("street"), Rua},
        {QStringLiteral("address 2"), Rua},
        {QStringLiteral("street 2"), Rua},
        {QStringLiteral("endereco"), Rua},
        {QStringLiteral("rua"), Rua},
        {QStringLiteral("logradouro"), Rua},
        {QStringLiteral("numero"), Numero},
        {QStringLiteral("complemento"), Complemento},
        {QStringLiteral("bairro"), Bairro},
        {QStringLiteral("city"), Cidade},
        {QStringLiteral("cidade"), Cidade},
        {QStringLiteral("municipio"), Cidade},
        {QStringLiteral("state"), Estado},
        {QStringLiteral("region"), Estado},
        {QStringLiteral("estado"), Estado},
        {QStringLiteral("uf"), Estado},
        {QStringLiteral("zip"), CodigoPostal},
        {QStringLiteral("zip code"), CodigoPostal},
        {QStringLiteral("zipcode"), CodigoPostal},
        {QStringLiteral("postal code"), CodigoPostal},
        {QStringLiteral("postcode"), CodigoPostal},
        {QStringLiteral("p code"), CodigoPostal},
        {QStringLiteral("cep"), CodigoPostal},
        {QStringLiteral("country"), Pais},
        {QStringLiteral("pais"), Pais},
    };
    // Address columns named for the kind of address, then the part:
    // "Business Street", "Work City", "Home ZipCode", "Cidade comercial".
    static const QHash<QString, int> grupos = {{QStringLiteral("business"), 0},    {QStringLiteral("work"), 0},
                                               {QStringLiteral("comercial"), 0},   {QStringLiteral("home"), 1},
                                               {QStringLiteral("residencial"), 1}, {QStringLiteral("other"), 2},
                                               {QStringLiteral("outro"), 2}};
    // "Home Address" is a street line (Thunderbird) or the whole address in
    // lines (Outlook); either way its lines are street lines.
    static const QHash<QString, Papel> partes = {{QStringLiteral("street"), Rua},
                                                 {QStringLiteral("street 2"), Rua},
                                                 {QStringLiteral("street 3"), Rua},
                                                 {QStringLiteral("address"), Rua},
                                                 {QStringLiteral("address 2"), Rua},
                                                 {QStringLiteral("city"), Cidade},
                                                 {QStringLiteral("state"), Estado},
                                                 {QStringLiteral("postal code"), CodigoPostal},
                                                 {QStringLiteral("zipcode"), CodigoPostal},
                                                 {QStringLiteral("zip code"), CodigoPostal},
                                                 {QStringLiteral("zip"), CodigoPostal},
                                                 {QStringLiteral("country/region"), Pais},
                                                 {QStringLiteral("country"), Pais},
                                                 {QStringLiteral("po box"), CaixaPostal},
                                                 {QStringLiteral("address po box"), CaixaPostal},
                                                 {QStringLiteral("rua"), Rua},
                                                 {QStringLiteral("rua 2"), Rua},
                                                 {QStringLiteral("rua 3"), Rua},
                                                 {QStringLiteral("endereco"), Rua},
                                                 {QStringLiteral("endereco 2"), Rua},
                                                 {QStringLiteral("endereco 3"), Rua},
                                                 {QStringLiteral("cidade"), Cidade},
                                                 {QStringLiteral("estado"), Estado},
                                                 {QStringLiteral("cep"), CodigoPostal},
                                                 {QStringLiteral("pais/regiao"), Pais},
                                                 {QStringLiteral("pais"), Pais},
                                                 {QStringLiteral("caixa postal"), CaixaPostal},
                                                 // Outlook in Portuguese: "Rua do endereço comercial 2",
                                                 // "CEP do endereço residencial".
                                                 {QStringLiteral("rua do endereco"), Rua},
                                                 {QStringLiteral("rua do endereco 2"), Rua},
                                                 {QStringLiteral("rua do endereco 3"), Rua},
                                                 {QStringLiteral("cidade do endereco"), Cidade},
                                                 {QStringLiteral("estado do endereco"), Estado},
                                                 {QStringLiteral("cep do endereco"), CodigoPostal},
                                                 {QStringLiteral("pais/regiao do endereco"), Pais},
                                                 {QStringLiteral("caixa postal do endereco"), CaixaPostal}};
    // Google's: "Address 1 - Street", "Phone 2 - Value".
    static const QHash<QString, Papel> partesGoogle = {{QStringLiteral("street"), Rua},
                                                       {QStringLiteral("city"), Cidade},
                                                       {QStringLiteral("region"), Estado},
                                                       {QStringLiteral("postal code"), CodigoPostal},
                                                       {QStringLiteral("country"), Pais},
                                                       {QStringLiteral("formatted"), Formatado},
                                                       {QStringLiteral("extended address"), Estendido},
                                                       {QStringLiteral("po box"), CaixaPostal}};
    // Matches headers such as "address 1 - street" or "phone 2 - value": the kind, the 1-based
    // index and the part.
    static const QRegularExpression google(QStringLiteral("^(address|phone|e-mail) (\\d+) - (.+)$"));
    // The kind word first, as "home address" or "business street".
    static const QRegularExpression grupoAntes(QStringLiteral("^(business|work|home|other) (.+)$"));
    // The kind word last, optionally followed by one digit. The lazy first group stops at the kind
    // word: "rua do endereco comercial 2" gives "rua do endereco", "comercial" and " 2".
    static const QRegularExpression grupoDepois(QStringLiteral("^(.+?) (comercial|residencial|outro)( \\d)?$"));

    const QString n = Normaliza(cabecalho);
    // With a surname column, "Nome" holds only the given name.
    if (n == QLatin1String("nome"))
        return {contexto.ComSobrenome ? Prenome : NomeCompleto};
    // Outlook's "Title" is "Mr." beside its "Job Title"; elsewhere "title" is the job.
    if (n == QLatin1String("title"))
        return {contexto.ComCargo ? Prefixo : Cargo};
    // Must come before the table lookup, which would put "estado" in group 0; here it goes to
    // group 1, the home address.
    if (n == QLatin1String("estado") && contexto.ComEstadoComercial)
        return {Estado, 1};
    if (const auto it = nomes.constFind(n); it != nomes.constEnd())
        return {it.value()};
    if (const auto m = google.match(n); m.hasMatch()) {
        const QString tipo = m.captured(1);
        // The header's index counts from 1 and groups from 0: "Address 2 - City" is group 1.
        const int grupo = m.captured(2).toInt() - 1;
        // Other parts of an address are looked up in partesGoogle, and an unknown part still
        // yields Ignorada with its group. Other parts of a phone or e-mail, such as a type or
        // label, are ignored.
        if (m.captured(3) != QLatin1String("value"))
            return tipo == QLatin1String("address") ? TColunaCsv{partesGoogle.value(m.captured(3), Ignorada), grupo}
                                                    : TColunaCsv{};
        // An address has no "value" part to read.
        if (tipo == QLatin1String("address"))
            return {};
        // "Phone 2 - Value" gives Telefone in group 1, with Varios set because the cell may hold
        // several numbers joined by " ::: ".
        return {tipo == QLatin1String("phone") ? Telefone : Email, grupo, true};
    }
    // "home address" gives Rua in group 1, and "business street" gives Rua in group 0, both
    // Agrupada. If the part is unknown, the header goes on to the next pattern instead of being
    // ignored.
    if (const auto m = grupoAntes.match(n); m.hasMatch())
        if (const Papel p = partes.value(m.captured(2), Ignorada); p != Ignorada)
            return {p, grupos.value(m.captured(1)), false, true};
    // The optional digit joins the part before the lookup: "rua comercial 2" looks up "rua 2" and
    // gives Rua in group 0; "cidade residencial" gives Cidade in group 1.
    if (const auto m = grupoDepois.match(n); m.hasMatch())
        if (const Papel p = partes.value(m.captured(1) + m.captured(3), Ignorada); p != Ignorada)
            return {p, grupos.value(m.captured(2)), false, true};
    return {};
}

// With every flag false, "nome" is NomeCompleto, "title" is Cargo and "estado" is Estado of group
// 0.
TColunaCsv TColunaCsv::De(const QString &cabecalho)
{
    return De(cabecalho, TContexto());
}
