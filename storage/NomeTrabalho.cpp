// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/NomeTrabalho.h"

#include <QFile>
#include <QFileInfo>
#include <climits>
#include <sys/stat.h>

namespace {
const QString Marcador = QStringLiteral(".cartoes-");
constexpr qsizetype TamanhoMarca = 8;

// ".NAME.cartoes-" for the target's name, the name shortened by whole
// characters until the work name fits in NAME_MAX bytes.
QString PrefixoOculto(const QString &alvo)
{
    QString nome = alvo.mid(alvo.lastIndexOf(u'/') + 1);
    // The dot, the marker and the mark add 18 bytes, so with NAME_MAX at 255 the encoded name
    // keeps at most 237 bytes.
    const qsizetype acrescimo = 1 + Marcador.size() + TamanhoMarca;
    while (!nome.isEmpty() && QFile::encodeName(nome).size() + acrescimo > NAME_MAX)
        nome.chop(nome.size() >= 2 && nome.back().isLowSurrogate() ? 2 : 1);
    return u'.' + nome + Marcador;
}
} // namespace

QString NomeTrabalho(const QString &caminhoCartoes, const QString &sufixo)
{
    const qsizetype barra = caminhoCartoes.lastIndexOf(u'/');
    const qsizetype tamanhoNome = caminhoCartoes.size() - (barra + 1);
    // Example: "/d/abc" gives "/d/abc.TMP", while "/d/notas.crt" loses ".crt" and gives
    // "/d/notas.TMP".
    if (tamanhoNome <= 4)
        return caminhoCartoes + sufixo;
    return caminhoCartoes.left(caminhoCartoes.size() - 4) + sufixo;
}

bool MesmoArquivo(const QString &a, const QString &b)
{
    struct stat sa
    {
    }, sb{};
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // Reached when either path cannot be stat'ed, such as a second path not yet created; then the
    // absolute paths are compared as text.
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

QString NomeTrabalhoOculto(const QString &alvo, const QString &marca)
{
    return alvo.left(alvo.lastIndexOf(u'/') + 1) + PrefixoOculto(alvo) + marca;
}

bool EhTrabalhoOculto(const QString &alvo, const QString &nome)
{
    const QString prefixo = PrefixoOculto(alvo);
    // The length test makes sure exactly TamanhoMarca characters follow the prefix.
    if (nome.size() != prefixo.size() + TamanhoMarca || !nome.startsWith(prefixo))
        return false;
    for (qsizetype i = prefixo.size(); i < nome.size(); ++i)
        if (nome.at(i) < u'a' || nome.at(i) > u'z')
            return false;
    return true;
}
