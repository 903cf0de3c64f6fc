#include "exchange/TMapeamentoContato.h"

#include <algorithm>
#include <utility>

namespace {
QString Junta(const QStringList &partes, const QString &separador)
{
    QStringList cheias;
    for (const QString &p : partes)
        if (!p.trimmed().isEmpty())
            cheias << p.trimmed();
    return cheias.join(separador);
}

// Street values, each possibly of several lines, as lines; an empty first
// value keeps its place so that Ender2 alone comes back as Ender2.
QStringList LinhasDeRua(const QStringList &ruas)
{
    QStringList linhas;
    for (const QString &rua : ruas) {
        QString r = rua;
        r.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        linhas << r.split(u'\n');
    }
    while (linhas.size() > 2 && linhas.constLast().trimmed().isEmpty())
        linhas.removeLast();
    return linhas;
}
} // namespace

TMapeamentoContato::TTextos TMapeamentoContato::Textos(const TContato &c,
                                                      std::array<bool, TResumoImportacao::NumeroSobras> &sobras)
{
    sobras.fill(false);
    TTextos t;
    // A name of blanks is kept as written unless the name's parts say more.
    const QString partes = Junta({c.Prenome, c.Sobrenome}, QStringLiteral(" "));
    t[TCartao::cNome] = !c.NomeFormatado.trimmed().isEmpty() || partes.isEmpty() ? c.NomeFormatado : partes;

    const QStringList linhas = LinhasDeRua(c.Ruas);
    if (!linhas.isEmpty())
        t[TCartao::cEnder1] = linhas.constFirst();
    if (linhas.size() == 2)
        t[TCartao::cEnder2] = linhas.at(1);
    else if (linhas.size() > 2)
        t[TCartao::cEnder2] = Junta(linhas.mid(1), QStringLiteral(", "));
    if (!c.Localidade.isEmpty() && !c.Regiao.trimmed().isEmpty())
        t[TCartao::cEnder3] = c.Localidade.trimmed() + QStringLiteral(" - ") + c.Regiao.trimmed();
    else
        t[TCartao::cEnder3] = c.Localidade.isEmpty() ? c.Regiao : c.Localidade;
    sobras[TResumoImportacao::CodigoPostal] = !c.CodigoPostal.trimmed().isEmpty();
    sobras[TResumoImportacao::Pais] = !c.Pais.trimmed().isEmpty();
    sobras[TResumoImportacao::SegundoEndereco] = c.EnderecosExtras > 0;

    t[TCartao::cEmpres] = c.Empresa;
    sobras[TResumoImportacao::Departamento] = !Junta(c.UnidadesEmpresa, {}).isEmpty();

    // The preferred telephone, the first of equal rank.
    const auto escolhido = std::min_element(c.Telefones.begin(), c.Telefones.end(),
                                            [](const TContato::TTelefone &a, const TContato::TTelefone &b) {
                                                return a.Preferencia < b.Preferencia;
                                            });
    if (escolhido != c.Telefones.end())
        t[TCartao::cTelef] = escolhido->Numero;
    sobras[TResumoImportacao::SegundoTelefone] = c.Telefones.size() > 1;

    const QString notas = Junta(c.Notas, QStringLiteral(" "));
    if (!notas.isEmpty() || c.Emails.isEmpty()) {
        t[TCartao::cObserv] = c.Notas.size() == 1 ? c.Notas.constFirst() : notas;
        sobras[TResumoImportacao::EmailComNota] = !c.Emails.isEmpty();
    } else {
        t[TCartao::cObserv] = c.Emails.constFirst();
        sobras[TResumoImportacao::EmailComNota] = c.Emails.size() > 1;
    }
    return t;
}

TCartao TMapeamentoContato::Converte(const TContato &contato, qint32 numero, TResumoImportacao &resumo) const
{
    std::array<bool, TResumoImportacao::NumeroSobras> sobras{};
    const TTextos textos = Textos(contato, sobras);
    TCartao cartao;
    cartao.Numero = numero;
    bool transliterado = false, cortado = false, removido = false;
    QString exemploT, exemploC, exemploR;
    for (int i = 0; i < TCartao::NumeroCampos; ++i) {
        const auto r = m_transliterador.Ajusta(textos[size_t(i)]);
        cartao.CampoTexto(i).DefineTexto(r.Texto);
        if (!r.Mudou())
            continue;
        // Each card counts once per kind of change, shown by its first field so changed.
        const auto exemplo = [&] { return textos[size_t(i)].simplified() + QStringLiteral(" → ") + r.Texto; };
        if (r.Transliterado && !std::exchange(transliterado, true))
            exemploT = exemplo();
        if (r.Cortado && !std::exchange(cortado, true))
            exemploC = exemplo();
        if (r.Removido && !std::exchange(removido, true))
            exemploR = exemplo();
    }
    if (transliterado)
        resumo.Transliterados.Conta(exemploT);
    if (cortado)
        resumo.Cortados.Conta(exemploC);
    if (removido)
        resumo.Removidos.Conta(exemploR);
    const QString nome = cartao.Nome.Texto();
    for (int s = 0; s < TResumoImportacao::NumeroSobras; ++s)
        if (sobras[size_t(s)])
            resumo.NaoCouberam[size_t(s)].Conta(nome);
    ++resumo.Cartoes;
    return cartao;
}
