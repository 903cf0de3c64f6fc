// SPDX-License-Identifier: GPL-3.0-or-later
// Organize benchmark. "gera" writes a card file of realistic Portuguese cards
// (about one in seven marked) and the text file of its "Nome" keys for
// `sort -f`; "organiza" runs the rewrite that the organize dialog's OK runs,
// by "Nome", on a card file. bench/run_manutencao.sh times both.

#include "ApoioBench.h"
#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"
#include "storage/TListaChaves.h"
#include "storage/TReescrita.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>
#include <cstring>

namespace {

int Gera(const QString &caminho, const QString &chaves, int quantidade)
{
    QRandomGenerator g(2024);
    TArquivoRegistros arquivo;
    arquivo.Vincula(caminho);
    arquivo.Cria();
    arquivo.AgrupaEscritas(true);
    QFile texto(chaves);
    if (!texto.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QByteArray linhas;
    for (int n = 0; n < quantidade; ++n) {
        const TCartao c = CartaoRealista(g, n);
        arquivo.Escreve(c);
        linhas += TListaChaves::Chave(c.Nome.Texto(), c.Numero).toUtf8() + '\n';
        if (linhas.size() > (1 << 20)) {
            texto.write(linhas);
            linhas.clear();
        }
    }
    texto.write(linhas);
    arquivo.Fecha();
    return 0;
}

int Organiza(const QString &caminho)
{
    QElapsedTimer relogio;
    relogio.start();
    // As the organize command does: the card file open, the dialog's rewrite.
    TArquivoRegistros arqCartoes, arqTemp;
    arqCartoes.Vincula(caminho);
    arqCartoes.AbreOuCria();
    TReescrita(arqCartoes, arqTemp, caminho).Organiza(TCartao::cNome);
    std::printf("organize: %lld ms\n", relogio.elapsed());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        if (argc == 5 && std::strcmp(argv[1], "gera") == 0)
            return Gera(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]));
        if (argc == 3 && std::strcmp(argv[1], "organiza") == 0)
            return Organiza(QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: %s gera CARD_FILE KEYS_FILE COUNT | organiza CARD_FILE\n", argv[0]);
    return 2;
}
