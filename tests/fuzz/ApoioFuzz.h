// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the fuzz targets share: the input as bytes, a work folder for card
// files that lives as long as the process, and a failure that libFuzzer
// records as a crash, with the reason on stderr.

#include "exchange/TContato.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace apoio_fuzz {

// The input without a copy; valid while the call lasts.
QByteArray Bytes(const uint8_t *dados, size_t tamanho);

// A private folder under TMPDIR, made on first use and removed at exit.
const QString &Pasta();

// Prints the reason and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Falha(const QString &razao);

// Fails when a text of the contact is not whole UTF-16 (a lone surrogate).
void VerificaContato(const TContato &contato);

// "41 e7 0a" for messages: the bytes as they stand, controls included.
QString Hex(const QByteArray &bytes);

} // namespace apoio_fuzz
