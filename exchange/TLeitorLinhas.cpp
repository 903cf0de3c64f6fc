// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TLeitorLinhas.h"

#include <QIODevice>
#include <cstring>

namespace {
constexpr qsizetype TamanhoBloco = 1 << 16;
constexpr qint64 IntervaloPulso = 8 << 20;
} // namespace

TLeitorLinhas::TLeitorLinhas(QIODevice *dispositivo, qsizetype limite)
    : m_dispositivo(dispositivo), m_limite(limite), m_bloco(size_t(TamanhoBloco))
{}

bool TLeitorLinhas::Enche()
{
    if (m_acabou)
        return false;
    // The first fill always calls the pulse, since both counters start at 0; after that it runs
    // once every 8 MiB consumed, checked before each 64 KiB read, so a refusal stops the reading
    // before any further bytes.
    if (m_pulso && m_lidos >= m_proximoPulso) {
        m_proximoPulso = m_lidos + IntervaloPulso;
        if (!m_pulso(m_lidos)) {
            m_interrompida = true;
            m_acabou = true;
            return false;
        }
    }
    const qint64 n = m_dispositivo->read(m_bloco.data(), TamanhoBloco);
    if (n <= 0) {
        // Only a negative read counts as an error; a read of 0 bytes is the plain end of the
        // device.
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
    linha.resize(0); // keeps the capacity for the next line
    m_cortada = false;
    m_ultimo = 0;
    // The previous line ended at a CR: an LF that comes next, even at the start of a new block,
    // finishes that CRLF and is dropped here.
    if (m_pulaLf && (m_inicio < m_fim || Enche()) && m_bloco[size_t(m_inicio)] == '\n') {
        ++m_inicio;
        ++m_lidos;
    }
    m_pulaLf = false;
    bool algum = false;
    for (;;) {
        if (m_inicio >= m_fim && !Enche())
            break;
        algum = true;
        const char *inicio = m_bloco.data() + m_inicio;
        const auto disponivel = size_t(m_fim - m_inicio);
        const char *fim = static_cast<const char *>(std::memchr(inicio, '\n', disponivel));
        const auto ateLf = fim ? size_t(fim - inicio) : disponivel;
        // The CR is searched only before the LF. In "a\r\nb" the line ends at the CR and the LF is
        // skipped by the next call; in "a\rb" the CR alone ends it.
        if (const char *cr = static_cast<const char *>(std::memchr(inicio, '\r', ateLf))) {
            fim = cr;
            m_pulaLf = true;
        }
        const qsizetype tamanho = fim ? qsizetype(fim - inicio) : qsizetype(disponivel);
        // Never negative, since the line is never grown past the limit. With a limit of 1024, 1000
        // bytes kept and 100 more available, 24 are copied and the line is marked cut.
        const qsizetype cabe = m_limite - linha.size();
        if (tamanho > cabe)
            m_cortada = true;
        if (cabe > 0 && tamanho > 0) { // copied into the room the buffer kept
            const qsizetype antes = linha.size();
            linha.resize(antes + qMin(tamanho, cabe));
            std::memcpy(linha.data() + antes, inicio, size_t(linha.size() - antes));
        }
        if (tamanho > 0)
            m_ultimo = inicio[tamanho - 1];
        // The LF or CR that ended the line is consumed too, though never copied.
        const qsizetype consumido = tamanho + (fim ? 1 : 0);
        m_inicio += consumido;
        m_lidos += consumido;
        if (fim)
            break;
    }
    if (!algum || m_erro)
        return false; // a line the device failed to give whole is not read
    ++m_numero;
    // A line cut short by a refused pulse is still counted, but reported as not read.
    return !m_interrompida;
}
