// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TDivisorCsv.h"

#include <utility>

// Hand-written rather than libcsv: libcsv keeps each field whole until it
// ends, so one field of a gigabyte takes a gigabyte and more; a card needs
// only the first few hundred bytes of any field.

TDivisorCsv::TDivisorCsv(char separador, qsizetype maxCampos, qsizetype maxBytes)
    : m_separador(separador), m_maxCampos(maxCampos), m_maxBytes(maxBytes)
{}

void TDivisorCsv::Acrescenta(const char *inicio, qsizetype tamanho)
{
    if (m_campos.size() >= m_maxCampos)
        return; // a field past the last one kept
    const qsizetype cabe = qMin(tamanho, m_maxBytes - m_campo.size());
    if (cabe > 0)
        m_campo.append(inicio, cabe);
    if (cabe < tamanho)
        m_campoCortado = true;
}

void TDivisorCsv::FechaCampo()
{
    ++m_total;
    if (m_campos.size() < m_maxCampos) {
        m_campos.append(std::exchange(m_campo, QByteArray()));
        m_cortados.append(m_campoCortado);
    }
    m_campoCortado = false;
    m_estado = InicioCampo;
}

void TDivisorCsv::FechaLinha()
{
    FechaCampo();
    m_pronta = true;
}

void TDivisorCsv::Recomeca()
{
    if (std::exchange(m_pronta, false)) {
        m_campos.clear();
        m_cortados.clear();
        m_total = 0;
        m_linhaIniciada = false;
        m_comAspas = false;
    }
}

qsizetype TDivisorCsv::Consome(QByteArrayView dados)
{
    Recomeca();
    const char *const p = dados.data();
    const qsizetype n = dados.size();
    qsizetype i = 0;
    if (n > 0 && std::exchange(m_crPendente, false) && p[0] == '\n')
        i = 1;
    const auto fimDeLinha = [](char c) { return c == '\r' || c == '\n'; };
    while (i < n) {
        const char c = p[i];
        switch (m_estado) {
        case InicioCampo:
            if (!m_linhaIniciada && fimDeLinha(c)) {
                ++i; // a blank line
                continue;
            }
            m_linhaIniciada = true;
            if (c == m_separador) {
                // An empty field; rows of bare separators are common.
                FechaCampo();
                ++i;
                continue;
            }
            if (c == '"') {
                m_estado = ComAspas;
                m_comAspas = true;
                ++i;
                continue;
            }
            m_estado = SemAspas;
            continue;
        case SemAspas: {
            qsizetype fim = i;
            while (fim < n && p[fim] != m_separador && !fimDeLinha(p[fim]))
                ++fim;
            Acrescenta(p + i, fim - i);
            i = fim;
            if (i == n)
                continue;
            break;
        }
        case ComAspas: {
            qsizetype fim = i;
            while (fim < n && p[fim] != '"')
                ++fim;
            Acrescenta(p + i, fim - i);
            i = fim;
            if (i < n) {
                m_estado = AspasNoMeio;
                ++i;
            }
            continue;
        }
        case AspasNoMeio:
            if (c != m_separador && !fimDeLinha(c)) {
                // A doubled quote, or a stray one kept as it stands.
                if (c != '"')
                    Acrescenta("\"", 1);
                Acrescenta(&c, 1);
                m_estado = ComAspas;
                ++i;
                continue;
            }
            break;
        }
        // At a separator or a line end, outside quotes.
        const char fim = p[i++];
        if (fim == m_separador) {
            FechaCampo();
            continue;
        }
        FechaLinha();
        m_crPendente = fim == '\r';
        return i;
    }
    return i;
}

void TDivisorCsv::Conclui()
{
    Recomeca();
    if (m_linhaIniciada)
        FechaLinha();
}
