// SPDX-License-Identifier: GPL-3.0-or-later
// vCard and CSV exchange: export of 1,000,000 cards to vCard and to CSV, and
// import of 100,000 generated vCards into an empty card file, each against
// `cat` of the same output bytes to /dev/null. Each step runs in a process of
// its own so that its peak memory is its own; the same step on a tenth of
// the cards shows that memory does not grow with the file.
//   bench_troca WORK_FOLDER [EXPORT_CARDS] [IMPORT_CARDS]
// Targets: import of 100,000 under 3 s, export of 1,000,000 under 5 s, peak
// memory of the large run within 16 MB of the small one.
//   bench_troca passo importa|importa-sem-antecipar VCF CARD_FILE   one import
//       with and without the read-ahead thread: "ms rss_kb cards cpu_ms"

#include "ApoioBench.h"
#include "exchange/TExportacao.h"
#include "exchange/TImportacao.h"
#include "storage/TArquivoRegistros.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {

const char *const Nomes[] = {"Ana",    "João",  "José",      "Maria",   "Antônio", "Conceição", "Inês",  "Ângela",
                             "Otávio", "Lúcia", "Sebastião", "Estêvão", "Glória",  "Raimundo",  "Helena"};
const char *const Sobrenomes[] = {"Silva",   "Araújo",  "Gonçalves", "Simões",    "Magalhães", "Nóbrega",
                                  "D'Ávila", "Peçanha", "Assunção",  "Guimarães", "Sá",        "Brandão"};
const char *const Cidades[] = {"São Paulo - SP", "Belém - PA", "Maceió - AL", "Florianópolis - SC", "Goiânia - GO"};

TCartao Cartao(qint64 n)
{
    const auto um = [n](const auto &lista, int passo) {
        return QString::fromUtf8(lista[(n * passo + n / 7) % qint64(std::size(lista))]);
    };
    TCartao c;
    c.Numero = qint32(n);
    c.Nome.DefineTexto(um(Nomes, 1) + u' ' + um(Sobrenomes, 3) + u' ' + um(Sobrenomes, 5));
    c.Ender1.DefineTexto(QStringLiteral("Rua São João, %1").arg(n % 3000));
    c.Ender2.DefineTexto(n % 3 ? QStringLiteral("Apto. %1").arg(n % 400) : QString());
    c.Ender3.DefineTexto(um(Cidades, 7));
    c.Empres.DefineTexto(QStringLiteral("Padaria Pão Dourado; filial %1").arg(n % 50));
    c.Telef.DefineTexto(QStringLiteral("(%1) 9%2-%3").arg(11 + n % 88).arg(1000 + n % 9000).arg(1000 + n % 8999));
    c.Observ.DefineTexto(n % 4 ? QString() : QStringLiteral("Cliente desde %1, \"ótimo\"").arg(1990 + n % 34));
    return c;
}

long PicoKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// User and system time of this process, in ms.
long long CpuMs()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    const auto ms = [](const timeval &t) { return (long long)t.tv_sec * 1000 + t.tv_usec / 1000; };
    return ms(uso.ru_utime) + ms(uso.ru_stime);
}

// One step, in this process: prints "ms rss_kb cards cpu_ms".
int Passo(const QString &passo, const QString &origem, const QString &destino)
{
    QElapsedTimer relogio;
    relogio.start();
    qint64 cartoes = 0;
    TArquivoRegistros arquivo;
    if (passo.startsWith(QLatin1String("importa"))) {
        QFile::remove(destino);
        arquivo.Vincula(destino);
        arquivo.AbreOuCria();
        TImportacao importacao;
        importacao.DefineLeituraAntecipada(passo != QLatin1String("importa-sem-antecipar"));
        if (!importacao.Analisa(origem, arquivo)) {
            std::fprintf(stderr, "%s\n", qPrintable(importacao.Erro()));
            return 1;
        }
        cartoes = importacao.Grava(arquivo, destino, false);
    } else {
        arquivo.Vincula(origem);
        arquivo.AbreOuCria();
        TExportacao::TOpcoes opcoes;
        opcoes.Tipo = passo == QLatin1String("vcard") ? TExportacao::VCard : TExportacao::Csv;
        cartoes = TExportacao::Exporta(arquivo, destino, opcoes);
        arquivo.Fecha();
    }
    std::printf("%lld %ld %lld %lld\n", relogio.elapsed(), PicoKb(), cartoes, CpuMs());
    return 0;
}

struct Medida
{
    double Segundos = 0;
    double PicoMb = 0;
    double Cpu = 0; // user + system seconds: what the wall time is when the disk is not shared
};

Medida Filho(const QString &passo, const QString &origem, const QString &destino)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("passo"), passo, origem, destino});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        qFatal("step %s failed", qPrintable(passo));
    const QList<QByteArray> campos = p.readAllStandardOutput().trimmed().split(' ');
    return {campos.value(0).toDouble() / 1000.0, campos.value(1).toDouble() / 1024.0,
            campos.value(3).toDouble() / 1000.0};
}

double Cat(const QString &arquivo)
{
    QProcess cat;
    cat.setStandardOutputFile(QStringLiteral("/dev/null"));
    QElapsedTimer relogio;
    relogio.start();
    cat.start(QStringLiteral("cat"), {arquivo});
    cat.waitForFinished(-1);
    return double(relogio.nsecsElapsed()) / 1e9;
}

bool Relata(const char *titulo, const Medida &grande, const Medida &pequeno, const QString &saida, double limite)
{
    Cat(saida); // in the page cache, as the export left it
    const double cat = Cat(saida);
    const double mb = double(QFileInfo(saida).size()) / (1 << 20);
    const bool memoriaPlana = grande.PicoMb <= pequeno.PicoMb + 16;
    std::printf(
        "%s: %.3f s (target %.0f s; CPU %.3f s), cat %.3f s, ratio %.1f; %.0f MB; peak %.1f MB (a tenth: %.1f MB)\n",
        titulo, grande.Segundos, limite, grande.Cpu, cat, grande.Segundos / cat, mb, grande.PicoMb, pequeno.PicoMb);
    return grande.Segundos <= limite && memoriaPlana;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 5 && args.at(1) == QLatin1String("passo"))
            return Passo(args.at(2), args.at(3), args.at(4));
        if (args.size() < 2) {
            std::fprintf(stderr, "usage: %s WORK_FOLDER [EXPORT_CARDS] [IMPORT_CARDS]\n", argv[0]);
            return 2;
        }
        const QString pasta = args.at(1);
        const qint64 exporta = args.size() > 2 ? args.at(2).toLongLong() : 1000000;
        const qint64 importa = args.size() > 3 ? args.at(3).toLongLong() : 100000;
        const auto caminho = [&](const QString &nome) { return pasta + u'/' + nome; };

        GravaCartoes(caminho(QStringLiteral("GRANDE.TXT")), exporta, Cartao);
        GravaCartoes(caminho(QStringLiteral("PEQUENO.TXT")), exporta / 10, Cartao);
        bool ok = true;
        for (const QString &formato : {QStringLiteral("vcard"), QStringLiteral("csv")}) {
            const QString ext = formato == QLatin1String("vcard") ? QStringLiteral(".vcf") : QStringLiteral(".csv");
            const Medida pequeno = Filho(formato, caminho(QStringLiteral("PEQUENO.TXT")),
                                         caminho(QStringLiteral("pequeno") + ext));
            const Medida grande = Filho(formato, caminho(QStringLiteral("GRANDE.TXT")),
                                        caminho(QStringLiteral("grande") + ext));
            const QByteArray titulo = QStringLiteral("export of %1 cards to %2").arg(exporta).arg(formato).toUtf8();
            ok = Relata(titulo.constData(), grande, pequeno, caminho(QStringLiteral("grande") + ext), 5) && ok;
        }

        // The vCards to import: an export of `importa` cards, and of a tenth.
        GravaCartoes(caminho(QStringLiteral("GRANDE.TXT")), importa, Cartao);
        GravaCartoes(caminho(QStringLiteral("PEQUENO.TXT")), importa / 10, Cartao);
        Filho(QStringLiteral("vcard"), caminho(QStringLiteral("GRANDE.TXT")), caminho(QStringLiteral("importa.vcf")));
        Filho(QStringLiteral("vcard"), caminho(QStringLiteral("PEQUENO.TXT")),
              caminho(QStringLiteral("importa-pequeno.vcf")));
        const Medida pequeno = Filho(QStringLiteral("importa"), caminho(QStringLiteral("importa-pequeno.vcf")),
                                     caminho(QStringLiteral("NOVO.TXT")));
        const Medida grande = Filho(QStringLiteral("importa"), caminho(QStringLiteral("importa.vcf")),
                                    caminho(QStringLiteral("NOVO.TXT")));
        const QByteArray titulo = QStringLiteral("import of %1 vCards into an empty file").arg(importa).toUtf8();
        ok = Relata(titulo.constData(), grande, pequeno, caminho(QStringLiteral("importa.vcf")), 3) && ok;
        return ok ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
