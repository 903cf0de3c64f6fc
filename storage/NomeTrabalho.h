#pragma once

#include <QString>

// The path of a work file beside the card file: the card file's path less
// its last four characters, plus `sufixo` (".TMP" or ".BAK"). A file name
// of four characters or fewer keeps its whole name, so that the work file
// never leaves the card file's folder.
QString NomeTrabalho(const QString &caminhoCartoes, const QString &sufixo);

// Whether two paths name the same file on disk (the second may not exist).
bool MesmoArquivo(const QString &a, const QString &b);
