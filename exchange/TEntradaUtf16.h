// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QStringDecoder>

// Reads a UTF-16 device (either byte order, a byte-order mark skipped) as
// UTF-8, decoding block by block, so that the readers of contacts, which
// take bytes, read UTF-16 files as they read any other.
class TEntradaUtf16 : public QIODevice
{
public:
    TEntradaUtf16(QIODevice *origem, QStringConverter::Encoding codificacao);

    bool isSequential() const override { return true; }
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *dados, qint64 maximo) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice *m_origem;
    QStringDecoder m_decodificador;
    QByteArray m_pronto; // decoded and not yet handed out
    qsizetype m_entregue = 0;
    bool m_fimOrigem = false;
};
