// Find benchmark.
//   bench_localiza gera CARD_FILE COUNT        cards of realistic Portuguese
//       texts; only the last one holds "Quintanilha"
//   bench_localiza localiza CARD_FILE TEXT [ROUNDS]   the searcher alone,
//       from the first card: median time, memory at rest and at its peak
//   bench_localiza janela CARD_FILE TEXT       the find command in the album
//       window (offscreen), from page 1 to the card's page
// bench/run_localiza.sh times them against grep.

#include "ApoioBench.h"
#include "forms/TComandosLocalizacao.h"
#include "forms/fCartao.h"
#include "forms/fLocaliza.h"
#include "search/TLocalizadorCartoes.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

const char *const Nomes[] = {"Ana", "João", "José", "Maria", "Antônio", "Francisco", "Carlos", "Paulo", "Pedro",
                             "Lucas", "Luís", "Márcia", "Fátima", "Conceição", "Sebastião", "Inês", "Ângela",
                             "Otávio", "Cláudia", "Lúcia", "Beatriz", "Helena", "Júlia", "Raimundo", "Vitória"};
const char *const Sobrenomes[] = {"Silva", "Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira", "Alves",
                                  "Pereira", "Lima", "Gomes", "Ribeiro", "Carvalho", "Araújo", "Gonçalves",
                                  "Simões", "Magalhães", "Brandão", "Nóbrega", "Falcão", "D'Ávila", "Góis"};
const char *const Ruas[] = {"Rua das Flores", "Av. Paulista", "Rua São João", "Travessa Ipê", "Praça da Sé",
                            "Rua Frei Caneca", "Av. Atlântica", "Rua Conceição", "Alameda Santos"};
const char *const Cidades[] = {"São Paulo - SP", "Rio de Janeiro - RJ", "Belém - PA", "Maceió - AL",
                               "Florianópolis - SC", "Goiânia - GO", "Niterói - RJ", "Vitória - ES"};
const char *const Empresas[] = {"Padaria Pão Dourado", "Construções Ltda.", "Açougue Bom Preço", "Óptica Visão",
                                "Informática S.A.", "", "Escritório Contábil", "Farmácia Saúde"};

template<size_t N>
QString Um(QRandomGenerator &g, const char *const (&lista)[N])
{
    return QString::fromUtf8(lista[g.bounded(int(N))]);
}

int Gera(const QString &caminho, qint64 quantidade)
{
    QRandomGenerator g(2026);
    GravaCartoes(caminho, quantidade, [&](qint64 n) {
        TCartao c;
        c.Numero = qint32(n);
        c.Nome.DefineTexto(n == quantidade - 1 ? QStringLiteral("Lucrécia Quintanilha")
                                               : Um(g, Nomes) + u' ' + Um(g, Sobrenomes) + u' ' + Um(g, Sobrenomes));
        c.Ender1.DefineTexto(Um(g, Ruas) + QStringLiteral(", %1").arg(g.bounded(1, 3000)));
        c.Ender2.DefineTexto(g.bounded(3) ? QStringLiteral("Apto. %1").arg(g.bounded(1, 400)) : QString());
        c.Ender3.DefineTexto(Um(g, Cidades));
        c.Empres.DefineTexto(Um(g, Empresas));
        c.Telef.DefineTexto(QStringLiteral("(%1) 9%2-%3").arg(g.bounded(11, 99)).arg(g.bounded(1000, 9999)).arg(g.bounded(1000, 9999)));
        c.Observ.DefineTexto(g.bounded(4) ? QString() : QStringLiteral("Cliente desde %1").arg(g.bounded(1990, 2024)));
        c.Excluido = g.bounded(7) == 0 ? 1 : 0;
        return c;
    });
    return 0;
}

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
    for (const QByteArray &linha : status.readAll().split('\n'))
        if (linha.startsWith(prefixo))
            return linha.mid(prefixo.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}

int Localiza(const QString &caminho, const QString &texto, int rodadas)
{
    const qint64 esperado = QFile(caminho).size() / TCartao::TamanhoRegistro - 1;
    TDobraPrimaria::Instancia(); // made at start-up in the program too
    const qint64 repouso = MemoriaKb("VmRSS");
    std::vector<double> tempos, cpu;
    for (int i = 0; i < rodadas; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        const double cpu0 = TempoCpuMs();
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
    std::printf("search: %.1f ms, processor %.1f ms (medians of %d)\n", tempos[tempos.size() / 2],
                cpu[cpu.size() / 2], rodadas);
    std::printf("memory: %.1f MB at rest, %.1f MB peak, %.1f MB more\n", repouso / 1024.0, pico / 1024.0,
                std::max<qint64>(0, pico - repouso) / 1024.0);
    return 0;
}

int Janela(const QString &caminho, const QString &texto)
{
    TDialogosBench &dialogos = TDialogosBench::Instala();
    dialogos.arquivo = caminho;
    dialogos.executor = [&texto](QDialog &dialogo) {
        if (auto *localiza = qobject_cast<TF_Localiza *>(&dialogo))
            localiza->EdtTexto->setText(texto);
        return int(QDialog::Accepted);
    };
    TF_Cartao janela;
    janela.AbrirArquivoClick();
    auto *comandos = janela.findChild<TComandosLocalizacao *>();
    QElapsedTimer relogio;
    relogio.start();
    comandos->Localizar->trigger();
    const double ms = relogio.nsecsElapsed() / 1e6;
    std::printf("window: %.1f ms to %s, slot %d holds record %s\n", ms, qPrintable(janela.LabPag->text()),
                janela.CartaoAtual, qPrintable(janela.Pos[size_t(janela.CartaoAtual - 1)]->text()));
    const qint64 esperado = QFile(caminho).size() / TCartao::TamanhoRegistro - 1;
    return janela.Pos[size_t(janela.CartaoAtual - 1)]->text().toLongLong() == esperado ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    try {
        if (argc == 4 && std::strcmp(argv[1], "gera") == 0)
            return Gera(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
        if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "localiza") == 0)
            return Localiza(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                            argc == 5 ? std::atoi(argv[4]) : 5);
        if (argc == 4 && std::strcmp(argv[1], "janela") == 0)
            return Janela(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: %s gera CARD_FILE COUNT | localiza CARD_FILE TEXT [ROUNDS] | janela CARD_FILE TEXT\n",
                 argv[0]);
    return 2;
}
