// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TSaidaPdf.h"

#include "base/EErro.h"
#include "storage/NomeTrabalho.h"
#include "storage/TipoArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

// The check runs in the member initializer, so a refused target throws before `m_troca` is
// constructed.
TSaidaPdf::TSaidaPdf(const QString &destino, const QString &arquivoCartoes)
    : m_troca(Verificado(destino, arquivoCartoes))
{}

// Returns `destino` itself so that it can initialise `m_troca`. The refusals run in order: the
// card file, its ".BAK" work file, then a target that is not a regular file.
const QString &TSaidaPdf::Verificado(const QString &destino, const QString &arquivoCartoes)
{
    // Native separators serve only the user messages; the checks use `destino` as given.
    const QString nome = QDir::toNativeSeparators(destino);
    if (!arquivoCartoes.isEmpty() && MesmoArquivo(destino, arquivoCartoes))
        throw EErro(QStringLiteral("O arquivo PDF \"%1\" é o próprio arquivo de cartões aberto, que a impressão "
                                   "apagaria; nada foi gravado. Escolha outro arquivo em Configurar Impressora.")
                        .arg(nome));
    // The cards being printed are read from that work file while the PDF
    // is written.
    if (!arquivoCartoes.isEmpty()
        && QFileInfo(destino).absoluteFilePath()
               == QFileInfo(NomeTrabalho(arquivoCartoes, QStringLiteral(".BAK"))).absoluteFilePath())
        throw EErro(QStringLiteral("O arquivo PDF \"%1\" é o arquivo de trabalho da impressão, de onde os cartões "
                                   "são lidos; nada foi gravado. Escolha outro arquivo em Configurar Impressora.")
                        .arg(nome));
    // stat, not open: a FIFO or a device is judged without being touched.
    struct stat st
    {};
    // A target that does not exist makes stat fail and passes. stat follows links, so a link to a
    // regular file is accepted. TipoDeArquivo names the kind found in the message.
    if (::stat(QFile::encodeName(destino).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        throw EErro(QStringLiteral("O arquivo PDF \"%1\" é %2, não um arquivo comum; nada foi gravado. Escolha "
                                   "outro arquivo em Configurar Impressora.")
                        .arg(nome, TipoDeArquivo(st.st_mode)));
    return destino;
}
