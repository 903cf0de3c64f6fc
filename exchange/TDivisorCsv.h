// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Splits CSV text (RFC 4180: quoted fields with separators, doubled quotes
// and line breaks inside) into rows of fields, fed block by block. Of each
// row it keeps at most `maxCampos` fields and of each field at most
// `maxBytes` bytes; the rest is read and counted, not kept, so that a huge
// field or a row of a million separators costs no more memory than a small
// one. Lenient like the spreadsheets: a quote inside an unquoted field, or
// after a closing quote, is kept as a character; CR, LF and CRLF end a row;
// blank lines give no row; nothing is trimmed.
// Hand-written because libcsv holds each field whole in memory before it
// hands it over, which no bound on our side can prevent.
class TDivisorCsv
{
public:
    TDivisorCsv(char separador, qsizetype maxCampos, qsizetype maxBytes);

    // Consumes `dados` up to the end of a row; returns how many bytes it
    // took. When the row ended, LinhaPronta() is true until the next call.
    qsizetype Consome(QByteArrayView dados);
    // End of input: a row without its line end is ended here.
    void Conclui();

    bool LinhaPronta() const { return m_pronta; }
    // The fields kept, in order; a field longer than the limit is cut.
    const QList<QByteArray> &Campos() const { return m_campos; }
    bool Cortado(qsizetype campo) const { return m_cortados.at(campo); }
    // Fields in the row, kept or not.
    qsizetype TotalCampos() const { return m_total; }
    // Whether a field of the row was quoted: `"";;` is a row of empty texts,
    // `;;` a blank row that a spreadsheet left behind.
    bool AlgumComAspas() const { return m_comAspas; }

private:
    enum Estado { InicioCampo, SemAspas, ComAspas, AspasNoMeio };

    void Acrescenta(const char *inicio, qsizetype tamanho);
    void Recomeca();
    void FechaCampo();
    void FechaLinha();

    char m_separador;
    qsizetype m_maxCampos;
    qsizetype m_maxBytes;
    Estado m_estado = InicioCampo;
    bool m_linhaIniciada = false;
    bool m_comAspas = false;
    bool m_pronta = false;
    bool m_crPendente = false; // a CR ended the row; an LF right after it belongs to it
    QByteArray m_campo;
    bool m_campoCortado = false;
    QList<QByteArray> m_campos;
    QList<bool> m_cortados;
    qsizetype m_total = 0;
};
