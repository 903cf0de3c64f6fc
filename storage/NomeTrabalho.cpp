#include "storage/NomeTrabalho.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

QString NomeTrabalho(const QString &caminhoCartoes, const QString &sufixo)
{
    const qsizetype barra = caminhoCartoes.lastIndexOf(u'/');
    const qsizetype tamanhoNome = caminhoCartoes.size() - (barra + 1);
    if (tamanhoNome <= 4)
        return caminhoCartoes + sufixo;
    return caminhoCartoes.left(caminhoCartoes.size() - 4) + sufixo;
}

bool MesmoArquivo(const QString &a, const QString &b)
{
    struct stat sa{}, sb{};
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}
