// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the print engine on the real Qt printer: a card-report layout
// (two columns, seven lines a block, a telephone symbol, header and footer
// rules) for 10,000 cards printed to a PDF file. Prints pages per second.
//
// Usage: bench_print [cards] (default 10000); needs QT_QPA_PLATFORM=offscreen
// without a display.

#include "print/TImpressora.h"
#include "print/TPrintObject.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A missing argument gives 10,000 cards; std::atoi turns text that is not a number into 0, and
    // then the card loop does not run.
    const int cartoes = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("bench.pdf"));
    // The PDF path is set on the printer held by TImpressora::Instancia() before any TPrintObject
    // exists, so the whole report is printed into the temporary folder.
    TImpressora::Instancia().Printer().setOutputFileName(pdf);
    const QString times = QStringLiteral("Times New Roman");

    QElapsedTimer relogio;
    relogio.start();
    int paginas = 0;
    {
        TPrintObject p;
        p.Start();
        p.SetMargins(0.01F, 0.01F, 0.01F, 0.01F);
        p.SetBodyArea(0.8F, 10.3F);
        p.SetFont(times, 11, {});
        p.SetHeaderBox(true, 3, 0.25F, 0.5F, 8.0F, 0.51F, 0);
        p.SetHeaderLine(1, {.Texto = QStringLiteral("Cartões de Visita - BENCH.TXT"),
                            .Y = 0.1F,
                            .Alinhamento = TAlinhamento::Centro,
                            .Fonte = times,
                            .Tamanho = 14});
        p.SetFooterBox(true, 3, 0.25F, 10.6F, 8.0F, 10.61F, 0);
        p.SetFooterLine(1, {.Texto = QStringLiteral("sexta-feira, março 14, 1997,  às  03:05 PM"),
                            .Y = 10.7F,
                            .Alinhamento = TAlinhamento::Centro,
                            .Fonte = times,
                            .Tamanho = 10});
        p.GoToTop();
        // Each pass lays out two cards side by side, in columns at 1.0 and 4.0, so i steps by 2.
        // With an odd count the last pass also prints card i+1, so 3 cards print 4 blocks.
        for (int i = 0; i < cartoes; i += 2) {
            const QString a = QString::number(i), b = QString::number(i + 1);
            p.SetFont(times, 11, TFontStyle::Bold);
            p.WriteText(QStringLiteral("Nome do cartão ") + a, 1.0F, -1);
            p.WriteText(QStringLiteral("Nome do cartão ") + b, 4.0F, -2);
            p.SetFont(times, 11, {});
            for (const char *campo : {"Rua das Flores, 123", "Apto 45", "São Paulo - SP", "Empresa Ltda."}) {
                p.WriteText(QString::fromUtf8(campo), 1.0F, -1);
                p.WriteText(QString::fromUtf8(campo), 4.0F, -2);
            }
            // The layout's telephone symbol is drawn in this font. Times is set back before the
            // numbers that follow it.
            p.SetFont(QStringLiteral("Wingdings"), 11, {});
            p.WriteText(QStringLiteral("("), 1.0F, -1);
            p.WriteText(QStringLiteral("("), 4.0F, -2);
            p.SetFont(times, 11, {});
            // The numbers start 0.3 to the right of each column's edge, so they sit beside the
            // symbol.
            p.WriteText(QStringLiteral("(011) 5555-") + a, 1.3F, -2);
            p.WriteText(QStringLiteral("(011) 5555-") + b, 4.3F, -2);
            p.WriteText(QStringLiteral("Observação"), 1.0F, -1);
            p.WriteText(QStringLiteral("Observação"), 4.0F, -2);
            p.SkipLines(2);
        }
        // The page number is read before Finish, while the device still has its last page open.
        paginas = p.Dispositivo().PageNumber();
        p.Finish();
    }
    const double segundos = relogio.elapsed() / 1000.0;
    std::printf("bench_print: %d cards, %d pages in %.2f s: %.0f pages/s (target >= 100); PDF %lld bytes\n", cartoes,
                paginas, segundos, paginas / segundos, static_cast<long long>(QFileInfo(pdf).size()));
    // The exit code is 0 only at 100 pages per second or more. For example, 250 pages in 2.0 s is
    // 125 pages per second and passes.
    return paginas / segundos >= 100 ? 0 : 1;
}
