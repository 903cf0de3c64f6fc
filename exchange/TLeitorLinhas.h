// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <functional>
#include <vector>

class QIODevice;

// Physical lines of a text device, read through a block buffer so that a
// large file costs few reads. A line ends at LF, CRLF or a lone CR (old Mac
// files). A line longer than the limit keeps its first `limite` bytes and
// the rest is consumed unkept, so that one huge value cannot take the
// memory; while such a line streams by, the pulse is called every few
// megabytes so that progress and Cancel stay alive.
class TLeitorLinhas
{
public:
    static constexpr qsizetype LimitePadrao = 1 << 20;
    // Called with the bytes consumed so far; false stops the reading.
    using TPulso = std::function<bool(qint64 lidos)>;

    explicit TLeitorLinhas(QIODevice *dispositivo, qsizetype limite = LimitePadrao);

    // The next line without its line end; false at the end of the device,
    // on a read error or when the pulse asked to stop.
    bool Le(QByteArray &linha);
    // The last line read was longer than the limit and was cut.
    bool Cortada() const { return m_cortada; }
    // The true last byte of the last line read, even when it was cut.
    char UltimoByte() const { return m_ultimo; }
    // Line number of the last line read, from 1; after a read error the
    // line that could not be read is the next one.
    qint64 NumeroLinha() const { return m_numero; }
    // Bytes consumed so far, for progress.
    qint64 BytesLidos() const { return m_lidos; }
    bool ErroLeitura() const { return m_erro; }
    bool Interrompida() const { return m_interrompida; }
    void DefinePulso(TPulso pulso) { m_pulso = std::move(pulso); }

private:
    bool Enche();

    QIODevice *m_dispositivo;
    qsizetype m_limite;
    std::vector<char> m_bloco;
    qsizetype m_inicio = 0;
    qsizetype m_fim = 0;
    qint64 m_numero = 0;
    qint64 m_lidos = 0;
    qint64 m_proximoPulso = 0;
    TPulso m_pulso;
    char m_ultimo = 0;
    bool m_pulaLf = false; // the last line ended at a CR: an LF right after it belongs to it
    bool m_cortada = false;
    bool m_acabou = false;
    bool m_erro = false;
    bool m_interrompida = false;
};
