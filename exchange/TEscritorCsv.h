// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/TSaidaEmBlocos.h"
#include "storage/TCartao.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

class QIODevice;

// Writes cards as CSV (RFC 4180): UTF-8 with a byte-order mark so that
// spreadsheets read the accents, CRLF row ends, a header row with the card
// editor's seven captions, and a field quoted only when it holds the
// separator, a quote or a line break. A control character goes out as the
// space the card shows, and a text a spreadsheet would run as a formula
// goes out behind an apostrophe (TProtecaoPlanilha).
class TEscritorCsv
{
public:
    TEscritorCsv(QIODevice *dispositivo, char separador = ';');

    // "Nome", "Endereço 1", ... "Observação".
    static QStringList Cabecalho();

    bool Escreve(const TCartao &cartao);
    // Writes what is pending (the header at least); false when the device failed.
    bool Conclui();
    const QString &Erro() const { return m_saida.Erro(); }

private:
    void Campo(const QByteArray &texto, bool ultimo, bool citaSempre);
    void Inicia();

    char m_separador;
    bool m_iniciado = false;
    TSaidaEmBlocos m_saida;
    std::array<QByteArray, TCartao::NumeroCampos> m_campos;
};
