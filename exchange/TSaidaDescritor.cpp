// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TSaidaDescritor.h"

#include "storage/EInOutError.h"
#include "storage/TArquivoRegistros.h"

#include <cerrno>
#include <unistd.h>

TSaidaDescritor::TSaidaDescritor(int fd, QString caminho, QString nome)
    : m_fd(fd), m_caminho(std::move(caminho)), m_nome(std::move(nome))
{
    // The device opens itself unbuffered, so each write reaches writeData at once.
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 TSaidaDescritor::writeData(const char *dados, qint64 tamanho)
{
    qint64 escritos = 0;
    // An injected failure is checked once, before any byte goes out. A nonzero value writes
    // nothing.
    int erro = TArquivoRegistros::FalhaInjetada(TArquivoRegistros::Passo::Escreve, m_caminho);
    while (erro == 0 && escritos < tamanho) {
        // A short write goes on with the rest, and EINTR simply retries. A write of zero bytes is
        // taken as a full disk so that the loop cannot spin.
        const ssize_t r = ::write(m_fd, dados + escritos, size_t(tamanho - escritos));
        if (r > 0)
            escritos += r;
        else if (r < 0 && errno != EINTR)
            erro = errno;
        else if (r == 0)
            erro = ENOSPC;
    }
    if (erro == 0)
        return escritos;
    // ENOSPC, EDQUOT and EFBIG are all reported as a full disk. The call returns -1 even when part
    // of the data was written.
    if (erro == ENOSPC || erro == EDQUOT || erro == EFBIG)
        setErrorString(QStringLiteral("Disk full: o disco ficou cheio ao gravar \"%1\"").arg(m_nome));
    else
        setErrorString(QStringLiteral("%1 ao gravar \"%2\"").arg(EInOutError::doErrno(erro).mensagem(), m_nome));
    return -1;
}
