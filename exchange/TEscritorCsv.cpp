#include "exchange/TEscritorCsv.h"

#include "exchange/TTextoUtf8.h"

#include <QIODevice>
#include <utility>

namespace {
}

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

void TEscritorCsv::Campo(const QByteArray &texto, bool ultimo)
{
    bool cita = false;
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
        Campo(cabecalho.at(i).toUtf8(), i + 1 == cabecalho.size());
}

bool TEscritorCsv::Escreve(const TCartao &cartao)
{
    Inicia();
    for (int i = 0; i < TCartao::NumeroCampos; ++i) {
        m_campo.resize(0);
        TTextoUtf8::Acrescenta(m_campo, cartao.CampoTexto(i));
        Campo(m_campo, i + 1 == TCartao::NumeroCampos);
    }
    return m_saida.Descarrega();
}

bool TEscritorCsv::Conclui()
{
    Inicia();
    return m_saida.Descarrega(true);
}
