// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TEscritorCsv.h"

#include "exchange/TProtecaoPlanilha.h"
#include "exchange/TTextoUtf8.h"

#include <QIODevice>
#include <utility>

TEscritorCsv::TEscritorCsv(QIODevice *dispositivo, char separador) : m_separador(separador), m_saida(dispositivo) {}

QStringList TEscritorCsv::Cabecalho()
{
    return {QStringLiteral("Nome"),       QStringLiteral("Endereço 1"), QStringLiteral("Endereço 2"),
            QStringLiteral("Endereço 3"), QStringLiteral("Empresa"),    QStringLiteral("Telefone"),
            QStringLiteral("Observação")};
}

// Quotes the field when it holds the separator, a quote, CR or LF, or when citaSempre asks; quotes
// inside are doubled, so a"b goes out as "a""b".
void TEscritorCsv::Campo(const QByteArray &texto, bool ultimo, bool citaSempre)
{
    bool cita = citaSempre;
    for (const char c : texto)
        if (c == m_separador || c == '"' || c == '\n' || c == '\r') {
            cita = true;
            break;
        }
    if (cita) {
        m_saida.Bloco() += '"';
        for (const char c : texto) {
            if (c == '"')
                m_saida.Bloco() += '"';
            m_saida.Bloco() += c;
        }
        m_saida.Bloco() += '"';
    } else {
        m_saida.Bloco() += texto;
    }
    if (ultimo)
        m_saida.Bloco() += "\r\n";
    else
        m_saida.Bloco() += m_separador;
}

void TEscritorCsv::Inicia()
{
    // std::exchange makes the byte-order mark and header go out once, whether Escreve or Conclui
    // comes first.
    if (std::exchange(m_iniciado, true))
        return;
    m_saida.Bloco() += "\xEF\xBB\xBF";
    const QStringList cabecalho = Cabecalho();
    for (qsizetype i = 0; i < cabecalho.size(); ++i)
        Campo(cabecalho.at(i).toUtf8(), i + 1 == cabecalho.size(), false);
}

bool TEscritorCsv::Escreve(const TCartao &cartao)
{
    Inicia();
    bool vazio = true;
    // Every field is converted into the reused buffers before any is written, so that whether the
    // whole card is empty is known when the first field goes out.
    for (int i = 0; i < TCartao::NumeroCampos; ++i) {
        QByteArray &campo = m_campos[size_t(i)];
        campo.resize(0);
        // A control byte goes out as the space the card shows.
        TTextoUtf8::Acrescenta(campo, TTextoUtf8::Visivel(cartao.CampoTexto(i)));
        // Emptiness is checked after the protection, on the bytes that will actually be written.
        TProtecaoPlanilha::Protege(campo);
        vazio = vazio && campo.isEmpty();
    }
    // A card with no text at all is a row `"";;;;;;`, which the import
    // tells from the blank rows that spreadsheets leave behind.
    for (int i = 0; i < TCartao::NumeroCampos; ++i)
        Campo(m_campos[size_t(i)], i + 1 == TCartao::NumeroCampos, vazio && i == 0);
    return m_saida.Descarrega();
}

bool TEscritorCsv::Conclui()
{
    Inicia();
    // Calling Inicia first makes a file with no cards still get its mark and header.
    return m_saida.Descarrega(true);
}
