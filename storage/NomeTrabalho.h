// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The path of a work file beside the card file: the card file's path less
// its last four characters, plus `sufixo` (".TMP" or ".BAK"). A file name
// of four characters or fewer keeps its whole name, so that the work file
// never leaves the card file's folder.
QString NomeTrabalho(const QString &caminhoCartoes, const QString &sufixo);

// Whether two paths name the same file on disk (the second may not exist).
bool MesmoArquivo(const QString &a, const QString &b);

// The hidden work file of a replace that has no fixed work name (an
// export): ".NAME.cartoes-" plus the 8-letter `marca`, beside `alvo`. A long
// NAME is shortened, at a character boundary, so that the work name never
// passes the 255 bytes a file name may have.
QString NomeTrabalhoOculto(const QString &alvo, const QString &marca);
// Whether `nome` (a bare file name) has the form NomeTrabalhoOculto gives
// for `alvo`, whatever its mark.
bool EhTrabalhoOculto(const QString &alvo, const QString &nome);
