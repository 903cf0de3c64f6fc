#pragma once

#include <QByteArray>
#include <vector>

class QIODevice;

// Physical lines of a text device, read through a block buffer so that a
// large file costs few reads. A line longer than the limit keeps its first
// `limite` bytes and the rest is skipped, so that one huge unfolded value
// (a photo) cannot take the memory.
class TLeitorLinhas
{
public:
    static constexpr qsizetype LimitePadrao = 1 << 20;

    explicit TLeitorLinhas(QIODevice *dispositivo, qsizetype limite = LimitePadrao);

    // The next line without its CR/LF; false at the end of the device.
    bool Le(QByteArray &linha);
    // Line number of the last line read, from 1.
    qint64 NumeroLinha() const { return m_numero; }
    // Bytes consumed so far, for progress.
    qint64 BytesLidos() const { return m_lidos; }
    bool ErroLeitura() const { return m_erro; }

private:
    bool Enche();

    QIODevice *m_dispositivo;
    qsizetype m_limite;
    std::vector<char> m_bloco;
    qsizetype m_inicio = 0;
    qsizetype m_fim = 0;
    qint64 m_numero = 0;
    qint64 m_lidos = 0;
    bool m_acabou = false;
    bool m_erro = false;
};
