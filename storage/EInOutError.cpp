// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/EInOutError.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <locale.h>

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
        // The number alone tells the user nothing; the system's words follow it.
        return EInOutError(erro, QStringLiteral("I/O error %1 (%2)").arg(erro).arg(Descricao(erro)));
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

QString EInOutError::Descricao(int erro)
{
    // The locale is made once and kept for the run; without a Portuguese
    // locale on the machine the C library's own words serve.
    static const locale_t portugues = [] {
        locale_t l = ::newlocale(LC_ALL_MASK, "pt_BR.UTF-8", locale_t(nullptr));
        return l ? l : ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    }();
    if (!portugues)
        return QString::number(erro);
    return QString::fromUtf8(::strerror_l(erro, portugues));
}
