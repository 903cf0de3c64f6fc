// SPDX-License-Identifier: GPL-3.0-or-later
// Find benchmark.
//   bench_localiza gera CARD_FILE COUNT        cards of realistic Portuguese
//       texts; only the last one holds "Quintanilha"
//   bench_localiza localiza CARD_FILE TEXT [ROUNDS]   the searcher alone,
//       from the first card: median time, memory at rest and at its peak
//   bench_localiza janela CARD_FILE TEXT       the find command in the album
//       window (offscreen), from page 1 to the card's page
// bench/run_localiza.sh times them against grep.

#include "ApoioBench.h"
#include "session/TSessaoCartoes.h"
#include "window/TJanelaAlbum.h"
#include "dialogs/TDialogoLocaliza.h"
#include "search/TLocalizadorCartoes.h"
#include "widgets/NomesObjetos.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

int Gera(const QString &caminho, qint64 quantidade)
{
    // The fixed seed makes the file the same on every run, so timings compare.
    QRandomGenerator g(2026);
    GravaCartoes(caminho, quantidade, [&](qint64 n) {
        TCartao c = CartaoRealista(g, qint32(n));
        // Only the last card gets the searched name, so a forward search from card 0 must pass
        // over all the others. A count of 0 renames nothing.
        if (n == quantidade - 1)
            c.Nome.DefineTexto(QStringLiteral("Lucrécia Quintanilha"));
        return c;
    });
    return 0;
}

// Processor time of the whole process, in milliseconds. Set beside the wall-clock time, it shows
// how much of a search was spent waiting instead of working.
double TempoCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM").
qint64 MemoriaKb(const char *campo)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefixo = QByteArray(campo) + ':';
    // A status line reads like "VmRSS:   12345 kB": the text after the prefix is trimmed, and its
    // first space-separated token is the number. A missing field or an unreadable file gives -1.
    for (const QByteArray &linha : status.readAll().split('\n'))
        if (linha.startsWith(prefixo))
            return linha.mid(prefixo.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}

int Localiza(const QString &caminho, const QString &texto, int rodadas)
{
    // The searched card is the last record: for 1,000,000 records of TamanhoRegistro bytes this is
    // index 999,999.
    const qint64 esperado = QFile(caminho).size() / TCartao::TamanhoRegistro - 1;
    // The table is built before the resting measurement, so its memory counts as resting and not
    // as the search's growth.
    TDobraPrimaria::Instancia(); // made at start-up in the program too
    const qint64 repouso = MemoriaKb("VmRSS");
    std::vector<double> tempos, cpu;
    for (int i = 0; i < rodadas; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        const double cpu0 = TempoCpuMs();
        // A new searcher in every round, so the time includes its construction.
        const TLocalizadorCartoes localizador(texto);
        const TResultadoLocalizacao r = localizador.Localiza(caminho, 0, TLocalizadorCartoes::Sentido::Adiante);
        tempos.push_back(relogio.nsecsElapsed() / 1e6);
        cpu.push_back(TempoCpuMs() - cpu0);
        if (r.registro != esperado) {
            std::fprintf(stderr, "found %lld, expected %lld\n", r.registro, esperado);
            return 1;
        }
    }
    std::sort(tempos.begin(), tempos.end());
    std::sort(cpu.begin(), cpu.end());
    const qint64 pico = MemoriaKb("VmHWM");
    // After sorting, index size / 2 is the median; with the default 5 rounds that is the third
    // value.
    std::printf("search: %.1f ms, processor %.1f ms (medians of %d)\n", tempos[tempos.size() / 2], cpu[cpu.size() / 2],
                rodadas);
    // VmHWM is the process's high-water mark since start, so "more" is peak minus resting, kept at
    // zero or above.
    std::printf("memory: %.1f MB at rest, %.1f MB peak, %.1f MB more\n", repouso / 1024.0, pico / 1024.0,
                std::max<qint64>(0, pico - repouso) / 1024.0);
    return 0;
}

int Janela(const QString &caminho, const QString &texto)
{
    TDialogosBench &dialogos = TDialogosBench::Instala();
    dialogos.arquivo = caminho;
    // Every dialog is accepted at once; only the find dialog gets the text, typed into its "Texto"
    // field.
    dialogos.executor = [&texto](QDialog &dialogo) {
        if (qobject_cast<TDialogoLocaliza *>(&dialogo))
            if (auto *campo = dialogo.findChild<QLineEdit *>(QStringLiteral("Texto")))
                campo->setText(texto);
        return int(QDialog::Accepted);
    };
    TSessaoCartoes sessao;
    TJanelaAlbum janela(sessao);
    // Selection is read through the const interface, so the check cannot change the session.
    const TSessaoCartoes &vista = sessao;
    auto *abrir = janela.findChild<QAction *>(QStringLiteral("AbrirArquivo"));
    auto *localizar = janela.findChild<QAction *>(QStringLiteral("Localizar"));
    auto *rotulo = janela.findChild<QLabel *>(QLatin1String(objeto::RotuloPaginaAtual));
    if (!abrir || !localizar || !rotulo) {
        std::fprintf(stderr, "the window has no AbrirArquivo, Localizar or LabPag\n");
        return 1;
    }
    abrir->trigger();
    QElapsedTimer relogio;
    // The timed span covers only the find command's trigger, after the file was opened.
    relogio.start();
    localizar->trigger();
    const double ms = relogio.nsecsElapsed() / 1e6;
    const int slot = vista.SlotSelecionado();
    std::printf("window: %.1f ms to %s, slot %d holds record %lld\n", ms, qPrintable(rotulo->text()), slot,
                vista.RegistroDoSlot(slot));
    const qint64 esperado = QFile(caminho).size() / TCartao::TamanhoRegistro - 1;
    // Success only when the selected slot holds the file's last record.
    return vista.RegistroDoSlot(slot) == esperado ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // An existing QT_QPA_PLATFORM is kept; otherwise offscreen, so no display is needed. This must
    // happen before QApplication reads it.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    try {
        // The command and the argument count pick the mode. ROUNDS defaults to 5, and a
        // non-numeric count gives 0 through toLongLong or atoi.
        if (argc == 4 && std::strcmp(argv[1], "gera") == 0)
            return Gera(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
        if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "localiza") == 0)
            return Localiza(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                            argc == 5 ? std::atoi(argv[4]) : 5);
        if (argc == 4 && std::strcmp(argv[1], "janela") == 0)
            return Janela(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    } catch (const std::exception &e) {
        // A library failure ends the run with exit code 1 and its message.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // Any other command line gets the usage text and exit code 2.
    std::fprintf(stderr, "usage: %s gera CARD_FILE COUNT | localiza CARD_FILE TEXT [ROUNDS] | janela CARD_FILE TEXT\n",
                 argv[0]);
    return 2;
}
