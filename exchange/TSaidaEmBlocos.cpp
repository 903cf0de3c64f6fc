// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TSaidaEmBlocos.h"

#include <QIODevice>

TSaidaEmBlocos::TSaidaEmBlocos(QIODevice *dispositivo) : m_dispositivo(dispositivo)
{
    // The block holds 1 << 18 = 262144 bytes plus 4096, so a writer can run a little past the
    // limit before Descarrega without the buffer growing.
    m_bloco.reserve(TamanhoBloco + 4096);
}

bool TSaidaEmBlocos::Descarrega(bool tudo)
{
    // After the first failure nothing more is written.
    if (!m_erro.isEmpty())
        return false;
    if (m_bloco.isEmpty() || (!tudo && m_bloco.size() < TamanhoBloco))
        return true;
    // A partial write also counts as a failure. A device without an error string gets a generic
    // message.
    if (m_dispositivo->write(m_bloco) != m_bloco.size()) {
        m_erro = m_dispositivo->errorString();
        if (m_erro.isEmpty())
            m_erro = QStringLiteral("Falha ao gravar");
        return false;
    }
    m_bloco.resize(0); // keeps the capacity; clear() would free it
    return true;
}
