// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class TArquivoRegistros;

// The stray bytes after a card file's last whole card (a note opened by
// mistake, a file cut short) are never lost: before a write takes their
// place they are copied, as they are, to a file beside the card file.

// That file: the card file's path plus ".sobra".
QString NomeSobra(const QString &caminhoCartoes);

// Copies the stray bytes of the open card file, if it has any, to
// NomeSobra, made durable before it returns; a file already there with the
// same bytes holds them. Another file under that name is left alone and
// raises, so that the caller writes nothing. Returns the copy's path, or
// an empty text when there were no stray bytes.
QString GuardaSobra(TArquivoRegistros &cartoes);
