// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TMapeamentoContato.h"

#include <algorithm>
#include <utility>

namespace {
// Empty or only blanks, as trimmed() would leave it empty, without a copy.
bool EmBranco(const QString &texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isSpace(); });
}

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
        if (!rua.contains(u'\n')) { // one line, the common case, kept without a copy
            linhas << rua;
            continue;
        }
        QString r = rua;
        r.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        linhas << r.split(u'\n');
    }
    while (linhas.size() > 2 && linhas.constLast().trimmed().isEmpty())
        linhas.removeLast();
    return linhas;
}

constexpr qsizetype Capacidade = TShortString30::Capacidade;

// Characters as the card counts them: composed, as the fitting stores them.
qsizetype Tamanho(const QString &texto)
{
    const bool composto = std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() < 0x300; });
    return composto ? texto.size() : texto.normalized(QString::NormalizationForm_C).size();
}

bool Brasil(const QString &pais)
{
    const QString p = pais.trimmed().toCaseFolded();
    return p == QLatin1String("brasil") || p == QLatin1String("brazil") || p == QLatin1String("br")
           || p == QLatin1String("bra");
}

// "Curitiba - PR", then the CEP and a country other than Brazil, each only
// when the line still fits; what does not is marked in `sobras`.
QString Localidade(const TContato &c, std::array<bool, TResumoImportacao::NumeroSobras> &sobras)
{
    QString linha;
    if (!c.Localidade.isEmpty() && !EmBranco(c.Regiao))
        linha = c.Localidade.trimmed() + QStringLiteral(" - ") + c.Regiao.trimmed();
    else
        linha = c.Localidade.isEmpty() ? c.Regiao : c.Localidade;
    const auto acrescenta = [&linha](const QString &parte, const QString &separador) {
        const QString nova = EmBranco(linha) ? parte.trimmed() : linha.trimmed() + separador + parte.trimmed();
        if (Tamanho(nova) > Capacidade)
            return false;
        linha = nova;
        return true;
    };
    sobras[TResumoImportacao::CodigoPostal] = !EmBranco(c.CodigoPostal)
                                              && !acrescenta(c.CodigoPostal, QStringLiteral(" "));
    sobras[TResumoImportacao::Pais] = !EmBranco(c.Pais) && !Brasil(c.Pais) && !acrescenta(c.Pais, QStringLiteral(", "));
    return linha;
}

// A street too long for Ender1 goes on in Ender2 when that has room: cut
// at the last word that fits, without the comma or dash left at the cut.
void Continua(QString &ender1, QString &ender2)
{
    if (Tamanho(ender1) <= Capacidade)
        return;
    const QString linha = ender1.normalized(QString::NormalizationForm_C);
    const qsizetype corte = linha.lastIndexOf(u' ', Capacidade);
    const auto separador = [](QChar c) { return c.isSpace() || c == u',' || c == u';' || c == u'-' || c == u'–'; };
    qsizetype fim = corte, inicio = corte;
    while (fim > 0 && separador(linha.at(fim - 1)))
        --fim;
    while (inicio >= 0 && inicio < linha.size() && separador(linha.at(inicio)))
        ++inicio;
    if (corte <= 0 || fim == 0 || inicio >= linha.size())
        return;
    QString segunda = linha.mid(inicio);
    if (!EmBranco(ender2)) {
        segunda += QStringLiteral(", ") + ender2.trimmed();
        if (Tamanho(segunda) > Capacidade)
            return;
    }
    ender1 = linha.left(fim);
    ender2 = segunda;
}
} // namespace

TMapeamentoContato::TTextos TMapeamentoContato::Textos(const TContato &c,
                                                       std::array<bool, TResumoImportacao::NumeroSobras> &sobras)
{
    sobras.fill(false);
    TTextos t;
    // A name of blanks is a name too, unless the structured name has words.
    t[TCartao::cNome] = c.NomeFormatado;
    if (EmBranco(c.NomeFormatado)) {
        const QString estruturado = Junta({c.Prenome, c.Sobrenome}, QStringLiteral(" "));
        if (!estruturado.isEmpty())
            t[TCartao::cNome] = estruturado;
    }

    const QStringList linhas = LinhasDeRua(c.Ruas);
    if (!linhas.isEmpty())
        t[TCartao::cEnder1] = linhas.constFirst();
    if (linhas.size() == 2)
        t[TCartao::cEnder2] = linhas.at(1);
    else if (linhas.size() > 2)
        t[TCartao::cEnder2] = Junta(linhas.mid(1), QStringLiteral(", "));
    Continua(t[TCartao::cEnder1], t[TCartao::cEnder2]);
    t[TCartao::cEnder3] = Localidade(c, sobras);
    sobras[TResumoImportacao::SegundoEndereco] = c.EnderecosExtras > 0;

    t[TCartao::cEmpres] = c.Empresa;
    // With no name, the company names the card, as contacts apps show it.
    if (!c.NomeExplicito && EmBranco(t[TCartao::cNome]) && !EmBranco(c.Empresa))
        t[TCartao::cNome] = c.Empresa.trimmed();
    sobras[TResumoImportacao::Departamento] = !std::all_of(c.UnidadesEmpresa.begin(), c.UnidadesEmpresa.end(),
                                                           EmBranco);

    // The preferred telephone, the first of equal rank.
    const auto escolhido = std::min_element(c.Telefones.begin(), c.Telefones.end(),
                                            [](const TContato::TTelefone &a, const TContato::TTelefone &b) {
                                                return a.Preferencia < b.Preferencia;
                                            });
    if (escolhido != c.Telefones.end())
        t[TCartao::cTelef] = escolhido->Numero;
    sobras[TResumoImportacao::SegundoTelefone] = c.Telefones.size() > 1;

    const bool comNotas = std::any_of(c.Notas.begin(), c.Notas.end(), [](const QString &n) { return !n.isEmpty(); });
    QString &observ = t[TCartao::cObserv];
    if (comNotas || c.Emails.isEmpty()) {
        observ = c.Notas.size() == 1 ? c.Notas.constFirst() : Junta(c.Notas, QStringLiteral(" "));
        sobras[TResumoImportacao::EmailComNota] = !c.Emails.isEmpty();
    } else {
        observ = c.Emails.constFirst();
        sobras[TResumoImportacao::EmailComNota] = c.Emails.size() > 1;
    }
    // The job goes after the note or e-mail when both fit; it never takes their place.
    const QString cargo = c.Cargo.trimmed();
    if (!cargo.isEmpty()) {
        if (observ.isEmpty())
            observ = cargo;
        else if (observ.size() + 3 + cargo.size() <= TShortString30::Capacidade)
            observ += QStringLiteral(" - ") + cargo;
        else
            sobras[TResumoImportacao::Cargo] = true;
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
        // Each card counts once per kind of change, shown by its first field
        // so changed; the example is made only while the summary keeps one.
        const auto exemplo = [&](const TResumoImportacao::TContagem &contagem) {
            return contagem.QuerExemplo() ? TResumoImportacao::Exemplo(textos[size_t(i)], r.Texto) : QString();
        };
        if (r.Transliterado && !std::exchange(transliterado, true))
            exemploT = exemplo(resumo.Transliterados);
        if (r.Cortado && !std::exchange(cortado, true))
            exemploC = exemplo(resumo.Cortados);
        if (r.Removido && !std::exchange(removido, true))
            exemploR = exemplo(resumo.Removidos);
    }
    if (transliterado)
        resumo.Transliterados.Conta(exemploT);
    if (cortado)
        resumo.Cortados.Conta(exemploC);
    if (removido)
        resumo.Removidos.Conta(exemploR);
    QString nome; // read back only while the summary still takes examples
    for (int s = 0; s < TResumoImportacao::NumeroSobras; ++s) {
        if (!sobras[size_t(s)])
            continue;
        TResumoImportacao::TContagem &contagem = resumo.NaoCouberam[size_t(s)];
        if (nome.isNull() && contagem.QuerExemplo())
            nome = cartao.Nome.Texto();
        contagem.Conta(nome);
    }
    ++resumo.Cartoes;
    return cartao;
}
