// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/TConsultaLocalizacao.h"

namespace {
// Digits, spaces and the marks people put in telephone numbers, with at
// least one digit: "+55 (32) 98111-2233", "98111.2233".
bool PareceTelefone(const QString &texto)
{
    bool digito = false;
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            digito = true;
        else if (!QStringView(u" +()-./").contains(c))
            return false;
    }
    return digito;
}
} // namespace

TConsultaLocalizacao::TConsultaLocalizacao(const QString &texto, const TDobraPrimaria &dobra)
{
    if (auto unidades = dobra.DobraConsulta(texto); unidades && unidades->size() <= MaximoUnidades)
        m_unidades = std::move(*unidades);
    if (!PareceTelefone(texto))
        return;
    for (const QChar c : texto) {
        const TDobraPrimaria::Dobra &d = dobra.DoByte(uint8_t(c.unicode()));
        if (c.isDigit() && d.tamanho == 1 && dobra.EhDigito(d.unidades[0]))
            m_digitos.push_back(d.unidades[0]);
    }
    // The country code of Brazil, which most cards leave out.
    if (texto.trimmed().startsWith(QStringLiteral("+55")) && m_digitos.size() > 2)
        m_codigoPais = 2;
    if (m_digitos.size() > size_t(TShortString30::Capacidade)) {
        m_digitos.clear();
        m_codigoPais = 0;
    }
}

std::span<const uint8_t> TConsultaLocalizacao::DigitosObrigatorios() const
{
    return std::span<const uint8_t>(m_digitos).subspan(m_codigoPais);
}
