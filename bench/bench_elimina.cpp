// SPDX-License-Identifier: GPL-3.0-or-later
// Purge benchmark: runs the rewrite that the purge dialog's OK runs on a
// card file (made by `bench_organiza gera`). bench/run_manutencao.sh times it.

#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"
#include "storage/TReescrita.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CARD_FILE\n", argv[0]);
        return 2;
    }
    try {
        QElapsedTimer relogio;
        relogio.start();
        TArquivoRegistros arqCartoes, arqTemp;
        const QString caminho = QString::fromLocal8Bit(argv[1]);
        arqCartoes.Vincula(caminho);
        arqCartoes.AbreOuCria();
        TReescrita(arqCartoes, arqTemp, caminho).EliminaExcluidos();
        std::printf("purge: %lld ms\n", relogio.elapsed());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
