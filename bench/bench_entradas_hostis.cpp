// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile inputs that once cost minutes: how long each now takes.
//   bench_entradas_hostis [work folder]
// - a text of a million characters fitted into a 30-character field (only
//   its start is read);
// - a settings file claiming two thousand million recent files, read and
//   written back (only eight entries are read);
// - an import from a FIFO with no writer, refused without opening it.
// Exits 1 when a figure misses its target.

#include "exchange/TImportacao.h"
#include "exchange/TTransliteradorWindows1252.h"
#include "settings/TArquivosRecentes.h"
#include "settings/TItemConfiguracao.h"
#include "storage/TArquivoRegistros.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sys/stat.h>

namespace {

// Runs `trabalho`, prints its time against `limiteMs`, and says whether it
// kept within it.
bool Mede(const char *nome, qint64 limiteMs, const std::function<bool()> &trabalho)
{
    QElapsedTimer relogio;
    relogio.start();
    const bool certo = trabalho();
    const double ms = relogio.nsecsElapsed() / 1e6;
    const bool noLimite = certo && ms <= limiteMs;
    std::printf("%-58s %10.1f ms  (target <= %lld ms)%s\n", nome, ms, limiteMs,
                certo ? (noLimite ? "" : "  MISSED") : "  WRONG RESULT");
    return noLimite;
}

// `inicio`, then `resto` repeated up to a million characters, then `fim`.
QString Longo(const QString &inicio, const QString &resto, const QString &fim = {})
{
    QString longo = inicio;
    while (longo.size() < 1000000)
        longo += resto;
    return longo + fim;
}

bool RecentesHostis(const QString &pasta)
{
    {
        const auto configuracao = AbreConfiguracao();
        for (int i = 0; i < 10; ++i)
            configuracao->setValue(QStringLiteral("ArquivosRecentes/%1/Caminho").arg(i + 1),
                                   QDir(pasta).filePath(QStringLiteral("H%1.TXT").arg(i)));
        configuracao->setValue(QStringLiteral("ArquivosRecentes/size"), 2147483647);
    }
    TArquivosRecentes().Lista();
    TArquivosRecentes().Acrescenta(QDir(pasta).filePath(QStringLiteral("NOVO.TXT")));
    return AbreConfiguracao()->value(QStringLiteral("ArquivosRecentes/size")).toInt() == TArquivosRecentes::Maximo;
}

bool ImportaFifo(const QString &pasta)
{
    const QString fifo = QDir(pasta).filePath(QStringLiteral("contatos.vcf"));
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0644) != 0)
        return false;
    TArquivoRegistros cartoes;
    cartoes.Vincula(QDir(pasta).filePath(QStringLiteral("CARTOES.TXT")));
    cartoes.AbreOuCria();
    TImportacao importacao;
    return !importacao.Analisa(fifo, cartoes);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir trabalho(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hostis-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/hostis-XXXXXX"));
    if (!trabalho.isValid()) {
        std::fprintf(stderr, "no work folder\n");
        return 1;
    }
    // Before the first QSettings: the benchmark's own settings file.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(trabalho.filePath(QStringLiteral("config"))));
    QCoreApplication app(argc, argv);

    bool certo = true;
    const TTransliteradorWindows1252 ajuste;
    const QString chines = Longo(QStringLiteral("北京市朝阳区建国路八十八号"), QStringLiteral("中文笔记很长"));
    certo &= Mede("fit 1,000,000 Chinese characters into a field", 1000, [&] { return ajuste.Ajusta(chines).Cortado; });
    const QString emojis = Longo(QString(), QStringLiteral("😀"), QStringLiteral("Ana Lima"));
    certo &= Mede("fit 1,000,000 characters of emoji, then a name, into a field", 1000,
                  [&] { return ajuste.Ajusta(emojis).Texto == QLatin1String("Ana Lima"); });
    certo &= Mede("recent files claiming 2147483647 entries: read, add", 5000,
                  [&] { return RecentesHostis(trabalho.path()); });
    certo &= Mede("import from a FIFO with no writer, refused", 5000, [&] { return ImportaFifo(trabalho.path()); });
    return certo ? 0 : 1;
}
