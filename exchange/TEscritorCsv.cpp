#include "exchange/TEscritorCsv.h"

#include "exchange/TProtecaoPlanilha.h"
#include "exchange/TTextoUtf8.h"

#include <QIODevice>
#include <array>
#include <utility>

namespace {
// Bytes the card shows as a space: control characters, which would make
// the file unreadable to us and to others.
bool Controle(unsigned char byte)
{
    static const std::array<bool, 256> controles = [] {
        std::array<bool, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const QString c = QString::fromUtf8(TTextoUtf8::Sequencia(static_cast<unsigned char>(b)));
            t[size_t(b)] = c.size() == 1 && c.at(0).category() == QChar::Other_Control;
        }
        return t;
    }();
    return controles[byte];
}
} // namespace

TEscritorCsv::TEscritorCsv(QIODevice *dispositivo, char separador)
    : m_separador(separador), m_saida(dispositivo)
{
}

QStringList TEscritorCsv::Cabecalho()
{
    return {QStringLiteral("Nome"),    QStringLiteral("Endereço 1"), QStringLiteral("Endereço 2"),
            QStringLiteral("Endereço 3"), QStringLiteral("Empresa"), QStringLiteral("Telefone"),
            QStringLiteral("Observação")};
}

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
    for (int i = 0; i < TCartao::NumeroCampos; ++i) {
        QByteArray &campo = m_campos[size_t(i)];
        campo.resize(0);
        const TShortString30 &texto = cartao.CampoTexto(i);
        for (int k = 0; k < texto.TamanhoEfetivo(); ++k) {
            const auto byte = static_cast<unsigned char>(texto.Bytes[size_t(k)]);
            if (Controle(byte))
                campo += ' ';
            else if (byte < 0x80)
                campo += char(byte);
            else
                campo += TTextoUtf8::Sequencia(byte);
        }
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
    return m_saida.Descarrega(true);
}
