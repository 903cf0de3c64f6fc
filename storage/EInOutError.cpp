#include "storage/EInOutError.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

EInOutError EInOutError::doErrno(int erro, const QString &caminho)
{
    switch (erro) {
    case ENOENT:
        // A missing folder on the way is a bad name, not a missing file.
        if (!caminho.isEmpty() && !QFileInfo(caminho).absoluteDir().exists())
            return EInOutError(erro, QStringLiteral("Invalid filename"));
        return EInOutError(erro, QStringLiteral("File not found"));
    case ENOTDIR:
    case ENAMETOOLONG:
        return EInOutError(erro, QStringLiteral("Invalid filename"));
    case EMFILE:
    case ENFILE:
        return EInOutError(erro, QStringLiteral("Too many open files"));
    case EACCES:
    case EPERM:
        return EInOutError(erro, QStringLiteral("File access denied"));
    default:
        return EInOutError(erro, QStringLiteral("I/O error %1").arg(erro));
    }
}

EInOutError EInOutError::leituraAlemDoFim()
{
    return EInOutError(LeituraAlemDoFim, QStringLiteral("Read beyond end of file"));
}

EInOutError EInOutError::discoCheio()
{
    return EInOutError(DiscoCheio, QStringLiteral("Disk full"));
}
