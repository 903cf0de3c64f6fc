// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TEntradaUtf16.h"

namespace {
// 16 KiB read from the source at a time, into a buffer on the stack.
constexpr qint64 TamanhoBloco = 1 << 14;
}

TEntradaUtf16::TEntradaUtf16(QIODevice *origem, QStringConverter::Encoding codificacao)
    : m_origem(origem), m_decodificador(codificacao)
{
    // Unbuffered, so each read reaches readData with no second copy kept by QIODevice.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool TEntradaUtf16::atEnd() const
{
    return m_fimOrigem && m_entregue >= m_pronto.size();
}

qint64 TEntradaUtf16::bytesAvailable() const
{
    return m_pronto.size() - m_entregue + QIODevice::bytesAvailable();
}

qint64 TEntradaUtf16::readData(char *dados, qint64 maximo)
{
    // A loop because a block may decode to nothing; the stateful decoder keeps a unit split
    // between blocks for the next one.
    while (m_entregue >= m_pronto.size() && !m_fimOrigem) {
        char bloco[TamanhoBloco];
        const qint64 lidos = m_origem->read(bloco, TamanhoBloco);
        if (lidos <= 0) {
            m_fimOrigem = true;
            if (lidos == 0)
                break;
            // A read error ends the source and returns -1 with the source's error text; a read of
            // 0 only ends it.
            setErrorString(m_origem->errorString());
            return -1;
        }
        m_pronto = QString(m_decodificador.decode(QByteArrayView(bloco, lidos))).toUtf8();
        m_entregue = 0;
    }
    // Once the source is exhausted, this is 0.
    const qint64 n = qMin<qint64>(maximo, m_pronto.size() - m_entregue);
    memcpy(dados, m_pronto.constData() + m_entregue, size_t(n));
    m_entregue += n;
    return n;
}
