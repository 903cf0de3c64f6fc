// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TRearranjoPdf.h"

#include "print/TLimiteProgramas.h"
#include "base/EErro.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

namespace {
// Runs `programa` and waits up to the shared limit. On a timeout it kills the process, gives it
// one more second to end, and raises EErro naming the program. A failure to start, a crash or a
// nonzero exit also raises EErro, with "programa ausente" or the program's trimmed standard error.
void Executa(const QString &programa, const QStringList &argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    // waitForFinished also returns false for a process that never started, so the state test sends
    // that case to the error check below rather than treating it as a timeout.
    if (!processo.waitForFinished(TLimiteProgramas::Ms()) && processo.state() != QProcess::NotRunning) {
        processo.kill();
        processo.waitForFinished(1000);
        throw EErro(QStringLiteral("Não foi possível montar as cópias e páginas escolhidas: %1")
                        .arg(TLimiteProgramas::NaoRespondeu(programa)));
    }
    if (processo.error() == QProcess::FailedToStart || processo.exitStatus() != QProcess::NormalExit
        || processo.exitCode() != 0)
        throw EErro(QStringLiteral("Não foi possível montar as cópias e páginas escolhidas (%1: %2)")
                        .arg(programa, processo.error() == QProcess::FailedToStart
                                           ? QStringLiteral("programa ausente")
                                           : QString::fromLocal8Bit(processo.readAllStandardError()).trimmed()));
}
} // namespace

void TRearranjoPdf::Rearranja(const QString &origem, const std::vector<int> &paginas, const QString &destino)
{
    if (paginas.empty())
        throw EErro(QStringLiteral("Nenhuma página do relatório está entre as páginas escolhidas"));
    // QTemporaryDir removes the folder and every separated page when `pasta` leaves scope, whether
    // the call returns or throws.
    QTemporaryDir pasta(QDir(QDir::tempPath()).filePath(QStringLiteral("cartoes-paginas-XXXXXX")));
    if (!pasta.isValid())
        throw EErro(QStringLiteral("Não foi possível criar uma pasta temporária para as páginas"));
    // pdfseparate puts each page number in place of %d, so page 3 becomes p3.pdf.
    const QString modelo = pasta.filePath(QStringLiteral("p%d.pdf"));
    // Only the span from the lowest to the highest chosen page is separated. For {5, 2, 5}, pages
    // 2 to 5 are written once each, and p5.pdf is then listed twice.
    const auto [primeira, ultima] = std::minmax_element(paginas.begin(), paginas.end());
    Executa(QStringLiteral("pdfseparate"), {QStringLiteral("-f"), QString::number(*primeira), QStringLiteral("-l"),
                                            QString::number(*ultima), origem, modelo});
    QStringList argumentos;
    // Order and repetition come only from this list: pdfunite joins its inputs in order and takes
    // the last argument as its output.
    for (int p : paginas)
        argumentos << pasta.filePath(QStringLiteral("p%1.pdf").arg(p));
    argumentos << destino;
    try {
        Executa(QStringLiteral("pdfunite"), argumentos);
    } catch (...) {
        // A failed pdfunite may leave a partial file at the destination. Removing it keeps the
        // rule that a failure leaves no output.
        QFile::remove(destino);
        throw;
    }
}
