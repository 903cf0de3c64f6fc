// SPDX-License-Identifier: GPL-3.0-or-later
// The print preview of a large card file, through the window's "Visualizar
// Impressão": every card chosen (">>", OK), and the time from OK to the
// preview shown with its pages laid out; the preview is then closed. The
// peak memory is the whole process's. bench/run_previa.sh runs it under
// /usr/bin/time at 100,000 and 1,000,000 cards.
//
//   bench_previa [cards] [work folder]      (default 1000000, $TMPDIR)
//
// Limits: peak memory <= 300 MB. Exits with 1 when it is exceeded or when
// no preview was shown.

#include "ApoioBench.h"
#include "session/TSessaoCartoes.h"
#include "window/TJanelaAlbum.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <clocale>
#include <cstdio>
#include <sys/resource.h>

namespace {

double PicoMB()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

template<class T>
T *Filho(QObject &pai, const char *nome)
{
    T *filho = pai.findChild<T *>(QLatin1String(nome));
    if (!filho)
        qFatal("%s has no %s", qPrintable(pai.objectName()), nome);
    return filho;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const qint64 total = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    TDialogosBench &dialogos = TDialogosBench::Instala();

    QTemporaryDir pasta(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/cartoes-previa-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/cartoes-previa-XXXXXX"));
    if (!pasta.isValid())
        qFatal("cannot create a work folder");
    const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    QRandomGenerator aleatorio(1997);
    GravaCartoes(caminho, total, [&aleatorio](qint64 n) { return CartaoRealista(aleatorio, qint32(n)); });

    TSessaoCartoes sessao;
    TJanelaAlbum janela(sessao);
    dialogos.arquivo = caminho;
    Filho<QAction>(janela, "AbrirArquivo")->trigger();

    QElapsedTimer relogio;
    double ateAPrevia = -1;
    int paginas = -1;
    QString aviso;
    dialogos.executor = [&](QDialog &dialogo) {
        if (dialogo.objectName() == QLatin1String("TEscolhaCartoes")) {
            dialogo.show();
            QCoreApplication::processEvents();
            Filho<QToolButton>(dialogo, "BotaoIncluiTodos")->click();
            QCoreApplication::processEvents();
            relogio.start();
            Filho<QPushButton>(dialogo, "BotaoOk")->click();
            return dialogo.result();
        }
        if (dialogo.objectName() == QLatin1String("VisualizacaoImpressao")) {
            dialogo.show();
            auto *previa = dialogo.findChild<QPrintPreviewWidget *>();
            while (previa && previa->pageCount() == 0 && relogio.elapsed() < 3600 * 1000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QCoreApplication::processEvents();
            ateAPrevia = double(relogio.nsecsElapsed()) / 1e9;
            paginas = previa ? previa->pageCount() : -1;
            for (QLabel *rotulo : dialogo.findChildren<QLabel *>())
                if (rotulo->isVisible() && rotulo->text().startsWith(QStringLiteral("Mostrando")))
                    aviso = rotulo->text();
            return int(QDialog::Rejected);
        }
        return int(QDialog::Rejected);
    };
    Filho<QAction>(janela, "VisualizarImpressao")->trigger();

    const double pico = PicoMB();
    std::printf("bench_previa: %lld cartões\n", total);
    std::printf("  preview shown: %.2f s after OK, %d pages shown%s%s\n", ateAPrevia, paginas,
                aviso.isEmpty() ? "" : ", ", qPrintable(aviso));
    std::printf("  peak memory: %.0f MB (limit 300 MB)\n", pico);
    return ateAPrevia >= 0 && paginas > 0 && pico <= 300 ? 0 : 1;
}
