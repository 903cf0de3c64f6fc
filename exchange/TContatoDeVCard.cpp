// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TContatoDeVCard.h"

#include "exchange/TValorVCard.h"

#include <algorithm>
#include <initializer_list>

namespace {
using TTipo = TPropriedadeVCard::TTipo;

// Marks an address whose street is the card's second address line.
const QByteArray ParametroLinhaRua = "X-CARTOES-LINHA";

QString JuntaNome(std::initializer_list<QString> partes)
{
    QString nome;
    for (const QString &p : partes) {
        if (p.isEmpty())
            continue;
        if (nome.isEmpty())
            nome = p;
        else {
            nome += u' ';
            nome += p;
        }
    }
    return nome;
}

// The rank a PREF parameter gives (4.0's PREF=n, 2.1's and 3.0's bare PREF
// or TYPE=PREF as 1); lower is preferred.
int Preferencia(const TPropriedadeVCard &p)
{
    const QByteArrayView pref = p.Parametro("PREF");
    if (!pref.isEmpty())
        return pref.toInt();
    return p.TemTipo("PREF") ? 1 : TContato::TTelefone::SemPreferencia;
}

// Keeps the telephone the card would take (the preferred one, the first of
// equal rank) and one other, so that the summary can tell there were more;
// a card with thousands of TEL lines keeps two.
void AcrescentaTelefone(std::vector<TContato::TTelefone> &telefones, const TContato::TTelefone &t)
{
    if (telefones.size() < 2) {
        telefones.push_back(t);
        return;
    }
    const auto escolhido = std::min_element(telefones.begin(), telefones.end(),
                                            [](const auto &a, const auto &b) { return a.Preferencia < b.Preferencia; });
    if (t.Preferencia < escolhido->Preferencia)
        telefones[escolhido == telefones.begin() ? 1 : 0] = t;
}
} // namespace

void TContatoDeVCard::Inicia()
{
    m_versao = 30;
    m_temEndereco = false;
    m_melhorEmail = TContato::TTelefone::SemPreferencia;
    m_temNome = false;
    m_tamanhoNotas = 0;
}

void TContatoDeVCard::Aplica(const TPropriedadeVCard &p, TContato &c)
{
    using V = TValorVCard;
    // The version as written, the common case, read from the bytes.
    const auto ascii = [](QByteArrayView v) { return std::all_of(v.begin(), v.end(), [](char b) { return b >= 0; }); };
    if (p.Tipo == TTipo::Versao && p.Parametros.isEmpty() && !p.Cortada && ascii(p.Valor)) {
        const QByteArrayView v = p.Valor.trimmed();
        m_versao = v.startsWith('2') ? 21 : v.startsWith('4') ? 40 : 30;
        return;
    }
    const QString texto = p.Texto();
    if (p.Tipo == TTipo::Versao) {
        const QString v = texto.trimmed();
        m_versao = v.startsWith(u'2') ? 21 : v.startsWith(u'4') ? 40 : 30;
    } else if (p.Tipo == TTipo::Fn) {
        c.NomeExplicito = true;
        if (c.NomeFormatado.isEmpty())
            c.NomeFormatado = V::Desescapa(texto);
    } else if (p.Tipo == TTipo::N) {
        if (m_temNome)
            return;
        m_temNome = true;
        const V::TPartes k = V::Divide(texto, u';');
        c.Sobrenome = JuntaNome({V::Componente(k, 0, m_versao), V::Componente(k, 4, m_versao)});
        c.Prenome = JuntaNome(
            {V::Componente(k, 3, m_versao), V::Componente(k, 1, m_versao), V::Componente(k, 2, m_versao)});
    } else if (p.Tipo == TTipo::Adr) {
        const int rank = Preferencia(p);
        if (m_temEndereco) {
            ++c.EnderecosExtras;
            if (rank >= m_melhorEndereco)
                return;
        }
        m_temEndereco = true;
        m_melhorEndereco = rank;
        const V::TPartes k = V::Divide(texto, u';');
        c.Ruas.clear();
        if (k.size() > 2)
            c.Ruas = V::Valores(k.at(2), m_versao);
        if (c.Ruas.size() == 1 && c.Ruas.constFirst().isEmpty())
            c.Ruas.clear();
        else if (c.Ruas.size() == 1 && p.Parametro(ParametroLinhaRua) == "2")
            c.Ruas.prepend(QString());
        // With no street, the extended address (where some webmail puts
        // the whole address) is the first line.
        const QString estendido = V::Componente(k, 1, m_versao);
        const QString caixa = V::Componente(k, 0, m_versao);
        if (!estendido.isEmpty())
            c.Ruas << estendido;
        if (!caixa.isEmpty())
            c.Ruas << caixa;
        c.Localidade = k.size() > 3 ? V::Juntos(k.at(3), m_versao) : QString();
        c.Regiao = V::Componente(k, 4, m_versao);
        c.CodigoPostal = V::Componente(k, 5, m_versao);
        c.Pais = V::Componente(k, 6, m_versao);
    } else if (p.Tipo == TTipo::Org) {
        if (!c.Empresa.isEmpty() || !c.UnidadesEmpresa.isEmpty())
            return;
        const V::TPartes k = V::Divide(texto, u';');
        c.Empresa = k.size() == 1 ? V::Desescapa(texto) : V::DesescapaTrecho(k.at(0));
        for (qsizetype i = 1; i < k.size(); ++i)
            if (!k.at(i).trimmed().isEmpty())
                c.UnidadesEmpresa << V::DesescapaTrecho(k.at(i));
    } else if (p.Tipo == TTipo::Tel) {
        TContato::TTelefone t;
        const QByteArrayView tipoValor = p.Parametro("VALUE");
        const bool uri = TPropriedadeVCard::Igual(tipoValor, "URI")
                         || (tipoValor.isEmpty() && texto.startsWith(QStringLiteral("tel:"), Qt::CaseInsensitive));
        t.Numero = uri ? V::TelefoneDeUri(texto) : V::Desescapa(texto);
        t.Preferencia = Preferencia(p);
        if (!t.Numero.isEmpty())
            AcrescentaTelefone(c.Telefones, t);
    } else if (p.Tipo == TTipo::Email) {
        // The card takes the first of the list: the preferred address, the
        // first of equal rank; a second is only counted.
        const QString e = V::Desescapa(texto).trimmed();
        if (e.isEmpty())
            return;
        const int rank = Preferencia(p);
        if (c.Emails.isEmpty() || rank < m_melhorEmail) {
            c.Emails.prepend(e);
            m_melhorEmail = rank;
        } else if (c.Emails.size() < 2)
            c.Emails << e;
        if (c.Emails.size() > 2)
            c.Emails.removeLast();
    } else if (p.Tipo == TTipo::Cargo) {
        if (c.Cargo.isEmpty())
            c.Cargo = V::Desescapa(texto);
    } else if (p.Tipo == TTipo::Nota) {
        const QString n = V::Desescapa(texto);
        if (!n.isEmpty() && m_tamanhoNotas < V::Limite) { // beyond this, no note reaches the card
            c.Notas << n;
            m_tamanhoNotas += n.size();
        }
    }
}
