// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <sys/types.h>

// What kind of node a non-regular file is, in Portuguese, for the messages
// that refuse it ("uma pasta", "uma fila (FIFO)", …).
QString TipoDeArquivo(mode_t modo);
