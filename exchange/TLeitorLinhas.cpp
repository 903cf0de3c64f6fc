#include "exchange/TLeitorLinhas.h"

#include <QIODevice>
#include <cstring>

namespace {
constexpr qsizetype TamanhoBloco = 1 << 16;
}

TLeitorLinhas::TLeitorLinhas(QIODevice *dispositivo, qsizetype limite)
    : m_dispositivo(dispositivo), m_limite(limite), m_bloco(size_t(TamanhoBloco))
{
}

bool TLeitorLinhas::Enche()
{
    if (m_acabou)
        return false;
    const qint64 n = m_dispositivo->read(m_bloco.data(), TamanhoBloco);
    if (n <= 0) {
        m_erro = n < 0;
        m_acabou = true;
        return false;
    }
    m_inicio = 0;
    m_fim = qsizetype(n);
    return true;
}

bool TLeitorLinhas::Le(QByteArray &linha)
{
    linha.clear();
    bool algum = false;
    for (;;) {
        if (m_inicio >= m_fim && !Enche())
            break;
        algum = true;
        const char *inicio = m_bloco.data() + m_inicio;
        const auto disponivel = size_t(m_fim - m_inicio);
        const char *nl = static_cast<const char *>(std::memchr(inicio, '\n', disponivel));
        const qsizetype tamanho = nl ? qsizetype(nl - inicio) : qsizetype(disponivel);
        if (linha.size() < m_limite)
            linha.append(inicio, qMin(tamanho, m_limite - linha.size()));
        m_inicio += tamanho + (nl ? 1 : 0);
        m_lidos += tamanho + (nl ? 1 : 0);
        if (nl)
            break;
    }
    if (!algum)
        return false;
    if (linha.endsWith('\r'))
        linha.chop(1);
    ++m_numero;
    return true;
}
