// Page turns on a small and on a large card file: a turn reads six records,
// so its cost must not depend on the size of the file.
//
//   bench_paginacao [pasta]   (QT_QPA_PLATFORM=offscreen)

#include "ApoioBench.h"
#include "dialogs/TEditorCartao.h"
#include "window/TJanelaAlbum.h"
#include "storage/TCartao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {
TCartao cartaoDaPaginacao(qint64 i)
{
    // Fixed-width texts, so that every page shows texts of the same length.
    TCartao c;
    c.Numero = qint32(i);
    c.Nome.DefineTexto(QStringLiteral("Cartão número %1").arg(i, 7, 10, QLatin1Char(u'0')));
    c.Ender1.DefineTexto(QStringLiteral("Rua das Acácias, %1").arg(i % 997, 3, 10, QLatin1Char(u'0')));
    c.Telef.DefineTexto(QStringLiteral("(11) 5555-%1").arg(i % 10000, 4, 10, QLatin1Char('0')));
    c.Excluido = i % 7 == 0 ? 1 : 0;
    return c;
}

struct Medida
{
    double aberturaMs;
    double porPaginaUs;
};

// Each turn goes back one page onto a full page of six cards: on the small
// file always page 1, on the large one pages spread over the whole file.
Medida mede(TDialogosBench &dialogos, TJanelaAlbum &janela, const QString &caminho, qint64 paginasCheias, int voltas)
{
    dialogos.arquivo = caminho;
    QElapsedTimer relogio;
    relogio.start();
    janela.AbrirArquivoClick();
    const double abertura = relogio.nsecsElapsed() / 1e6;
    const auto volta = [&](int i) {
        janela.PagAtual = qint32(2 + (qint64(i) * 7919) % paginasCheias);
        janela.ButRetPagClick();
    };
    for (int i = 0; i < 50; ++i) // warm-up
        volta(i);
    relogio.restart();
    for (int i = 0; i < voltas; ++i)
        volta(i);
    return {abertura, relogio.nsecsElapsed() / 1e3 / voltas};
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir temporaria;
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporaria.path();
    const QString pequeno = pasta + QStringLiteral("/PEQUENO.TXT");
    const QString grande = pasta + QStringLiteral("/GRANDE.TXT");
    GravaCartoes(pequeno, 10, cartaoDaPaginacao);
    GravaCartoes(grande, 1000000, cartaoDaPaginacao);

    TDialogosBench &dialogos = TDialogosBench::Instala();
    dialogos.confirma = true;
    TJanelaAlbum janela;
    TEditorCartao cadastro(&janela);

    const int voltas = 300;
    // Alternate the runs so that neither file profits from running last.
    Medida p{}, g{};
    for (int rodada = 0; rodada < 20; ++rodada) {
        const Medida mp = mede(dialogos, janela, pequeno, 1, voltas);
        const Medida mg = mede(dialogos, janela, grande, 1000000 / 6 - 1, voltas);
        if (rodada == 0 || mp.porPaginaUs < p.porPaginaUs) p = mp;
        if (rodada == 0 || mg.porPaginaUs < g.porPaginaUs) g = mg;
    }
    const double razao = g.porPaginaUs / p.porPaginaUs;
    std::printf("page turn onto a full page: 10 cards %.1f us/page, 1,000,000 cards %.1f us/page, ratio %.3f (target 0.90-1.10) %s\n",
                p.porPaginaUs, g.porPaginaUs, razao, (razao >= 0.9 && razao <= 1.1) ? "OK" : "FAIL");
    std::printf("open 1,000,000-card file and show page 1: %.2f ms\n", g.aberturaMs);
    return (razao >= 0.9 && razao <= 1.1) ? 0 : 1;
}
