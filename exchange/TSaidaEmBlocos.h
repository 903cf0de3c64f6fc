// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Output gathered in a block and written to the device as the block fills,
// so that a writer makes few system calls and keeps little in memory. The
// first failure is kept; later writes do nothing.
class TSaidaEmBlocos
{
public:
    static constexpr qsizetype TamanhoBloco = 1 << 18;

    explicit TSaidaEmBlocos(QIODevice *dispositivo);

    QByteArray &Bloco() { return m_bloco; }
    // Writes the block when it is full (or always, when `tudo`).
    bool Descarrega(bool tudo = false);
    const QString &Erro() const { return m_erro; }

private:
    QIODevice *m_dispositivo;
    QByteArray m_bloco;
    QString m_erro;
};
