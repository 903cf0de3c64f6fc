// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/TipoArquivo.h"

#include <sys/stat.h>

QString TipoDeArquivo(mode_t modo)
{
    if (S_ISDIR(modo))
        return QStringLiteral("uma pasta");
    if (S_ISFIFO(modo))
        return QStringLiteral("uma fila (FIFO)");
    if (S_ISCHR(modo))
        return QStringLiteral("um dispositivo de caracteres");
    if (S_ISBLK(modo))
        return QStringLiteral("um dispositivo de blocos");
    if (S_ISSOCK(modo))
        return QStringLiteral("um socket");
    // A mode that no test matches, including a regular file's or a symbolic link's, gets this
    // generic text.
    return QStringLiteral("um arquivo especial");
}
