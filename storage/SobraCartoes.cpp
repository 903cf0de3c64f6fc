// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/SobraCartoes.h"

#include "storage/EInOutError.h"
#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
// A stray tail is shorter than a card.
constexpr qint64 R = TCartao::TamanhoRegistro;

void EscreveTudo(int fd, const QByteArray &bytes, const QString &caminho)
{
    // A write may take fewer bytes than asked, so the loop resumes at `feito`, and an interrupted
    // call is retried.
    for (qsizetype feito = 0; feito < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + feito, size_t(bytes.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw EInOutError::doErrno(errno, caminho);
        feito += n;
    }
    // The copy is made durable before returning, so it is on disk before the caller writes over
    // the stray bytes.
    if (::fsync(fd) != 0)
        throw EInOutError::doErrno(errno, caminho);
}
} // namespace

QString NomeSobra(const QString &caminhoCartoes)
{
    return caminhoCartoes + QStringLiteral(".sobra");
}

QString GuardaSobra(TArquivoRegistros &cartoes)
{
    // This is the offset of the first stray byte. Asking for at most R bytes gets the whole tail,
    // since it is shorter than a card; three cards plus 5 bytes yields those 5.
    const qint64 inteiros = cartoes.Tamanho() * R;
    const QByteArray sobra = cartoes.LeBytes(inteiros, R);
    if (sobra.isEmpty())
        return {};
    const QString caminho = NomeSobra(cartoes.Caminho());
    const QByteArray nome = QFile::encodeName(caminho);
    // O_EXCL and O_NOFOLLOW mean an existing file or link under that name is never written over or
    // through.
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno != EEXIST)
            throw EInOutError::doErrno(errno, caminho);
        QFile existente(caminho);
        // A file already holding exactly these bytes counts as the copy, so a repeated call after
        // a success does not fail.
        if (existente.open(QIODevice::ReadOnly) && existente.size() == sobra.size() && existente.readAll() == sobra)
            return caminho;
        throw EErro(QStringLiteral("O arquivo termina com %1 bytes que não formam um cartão, e eles seriam guardados "
                                   "em \"%2\", mas já existe outro arquivo com esse nome; ele foi deixado como "
                                   "está e nada foi gravado")
                        .arg(sobra.size())
                        .arg(QDir::toNativeSeparators(caminho)));
    }
    // On any failure, the partial copy this call created is closed and removed before the error
    // goes on.
    try {
        EscreveTudo(fd, sobra, caminho);
    } catch (...) {
        ::close(fd);
        ::unlink(nome.constData());
        throw;
    }
    if (::close(fd) != 0) {
        // errno is kept before unlink can change it.
        const int erro = errno;
        ::unlink(nome.constData());
        throw EInOutError::doErrno(erro, caminho);
    }
    return caminho;
}
