// SPDX-License-Identifier: GPL-3.0-or-later
// Page turns on a small and on a large card file: a turn reads six records,
// so its cost must not depend on the size of the file.
//
//   bench_paginacao [pasta [cartoes]]   (QT_QPA_PLATFORM=offscreen; the large
//   file holds 1,000,000 cards unless told)

#include "ApoioBench.h"
#include "session/TSessaoCartoes.h"
#include "window/TJanelaAlbum.h"
#include "storage/TCartao.h"
#include "widgets/NomesObjetos.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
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

template<class T>
T &Filho(QObject &pai, const char *nome)
{
    T *filho = pai.findChild<T *>(QLatin1String(nome));
    if (!filho)
        qFatal("the window has no %s", nome);
    return *filho;
}

// Each turn goes back one page onto a full page of six cards: on the small
// file always page 1, on the large one pages spread over the whole file.
// The page before each turn is reached with "Ir para Página", untimed; only
// the click on the page button is timed.
Medida mede(TDialogosBench &dialogos, TJanelaAlbum &janela, const TSessaoCartoes &sessao, const QString &caminho,
            qint64 paginasCheias, int voltas)
{
    dialogos.arquivo = caminho;
    QElapsedTimer relogio;
    relogio.start();
    Filho<QAction>(janela, "AbrirArquivo").trigger();
    const double abertura = relogio.nsecsElapsed() / 1e6;
    QAction &irPara = Filho<QAction>(janela, "IrParaPagina");
    QToolButton &retorna = Filho<QToolButton>(janela, objeto::BotaoRetornaPagina);
    int destino = 1;
    dialogos.executor = [&destino](QDialog &dialogo) {
        if (auto *pagina = dialogo.findChild<QSpinBox *>(QStringLiteral("Pagina")))
            pagina->setValue(destino);
        return int(QDialog::Accepted);
    };
    const auto volta = [&](int i) {
        destino = int(2 + (qint64(i) * 7919) % paginasCheias);
        irPara.trigger();
        QElapsedTimer turno;
        turno.start();
        retorna.click();
        const qint64 ns = turno.nsecsElapsed();
        if (sessao.Pagina() != destino - 1)
            qFatal("page %lld after the turn from page %d", sessao.Pagina(), destino);
        return ns;
    };
    for (int i = 0; i < 50; ++i) // warm-up
        volta(i);
    qint64 total = 0;
    for (int i = 0; i < voltas; ++i)
        total += volta(i);
    dialogos.executor = nullptr;
    return {abertura, total / 1e3 / voltas};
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
    const qint64 cartoesGrande = argc > 2 ? QByteArray(argv[2]).toLongLong() : 1000000;
    GravaCartoes(grande, cartoesGrande, cartaoDaPaginacao);

    TDialogosBench &dialogos = TDialogosBench::Instala();
    dialogos.confirma = true;
    TSessaoCartoes sessao;
    TJanelaAlbum janela(sessao);

    const int voltas = 300;
    // Alternate the runs so that neither file profits from running last.
    Medida p{}, g{};
    for (int rodada = 0; rodada < 20; ++rodada) {
        const Medida mp = mede(dialogos, janela, sessao, pequeno, 1, voltas);
        const Medida mg = mede(dialogos, janela, sessao, grande, cartoesGrande / 6 - 1, voltas);
        if (rodada == 0 || mp.porPaginaUs < p.porPaginaUs)
            p = mp;
        if (rodada == 0 || mg.porPaginaUs < g.porPaginaUs)
            g = mg;
    }
    const double razao = g.porPaginaUs / p.porPaginaUs;
    const QByteArray grandeTexto = QLocale(QLocale::English).toString(cartoesGrande).toLatin1();
    std::printf(
        "page turn onto a full page: 10 cards %.1f us/page, %s cards %.1f us/page, ratio %.3f (target 0.90-1.10) %s\n",
        p.porPaginaUs, grandeTexto.constData(), g.porPaginaUs, razao, (razao >= 0.9 && razao <= 1.1) ? "OK" : "FAIL");
    std::printf("open %s-card file and show page 1: %.2f ms\n", grandeTexto.constData(), g.aberturaMs);
    return (razao >= 0.9 && razao <= 1.1) ? 0 : 1;
}
