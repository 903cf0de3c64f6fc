// Organize benchmark. "gera" writes a card file of realistic Portuguese cards
// (about one in seven marked) and the text file of its "Nome" keys for
// `sort -f`; "organiza" runs the rewrite that the organize dialog's OK runs,
// by "Nome", on a card file. bench/run_manutencao.sh times both.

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

const char *const Nomes[] = {"Ana", "João", "José", "Maria", "Antônio", "Francisco", "Carlos", "Paulo", "Pedro",
                             "Lucas", "Luís", "Marcos", "Gabriel", "Rafael", "Márcia", "Fátima", "Conceição",
                             "Sebastião", "Inês", "Ângela", "Érica", "Otávio", "Cláudia", "Lúcia", "Beatriz",
                             "Helena", "Júlia", "Luíza", "Raimundo", "Simão", "Glória", "Estêvão", "Vitória"};
const char *const Sobrenomes[] = {"Silva", "Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira", "Alves",
                                  "Pereira", "Lima", "Gomes", "Ribeiro", "Carvalho", "Araújo", "Gonçalves",
                                  "Simões", "Magalhães", "Brandão", "Conceição", "Nóbrega", "Falcão", "Assunção",
                                  "Peçanha", "D'Ávila", "Góis", "Conceição", "Antunes", "Esteves", "Sá", "Guimarães"};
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
        TCartao c;
        c.Numero = n;
        QString nome = Um(g, Nomes) + u' ' + Um(g, Sobrenomes);
        if (g.bounded(2))
            nome += u' ' + Um(g, Sobrenomes);
        c.Nome.DefineTexto(nome);
        c.Ender1.DefineTexto(Um(g, Ruas) + QStringLiteral(", %1").arg(g.bounded(1, 3000)));
        c.Ender2.DefineTexto(g.bounded(3) ? QStringLiteral("Apto. %1").arg(g.bounded(1, 400)) : QString());
        c.Ender3.DefineTexto(Um(g, Cidades));
        c.Empres.DefineTexto(Um(g, Empresas));
        c.Telef.DefineTexto(QStringLiteral("(%1) 9%2-%3").arg(g.bounded(11, 99)).arg(g.bounded(1000, 9999)).arg(g.bounded(1000, 9999)));
        c.Observ.DefineTexto(g.bounded(4) ? QString() : QStringLiteral("Cliente desde %1").arg(g.bounded(1990, 2024)));
        c.Excluido = g.bounded(7) == 0 ? 1 : 0;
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
    TCartao regAtual;
    arqCartoes.Vincula(caminho);
    arqCartoes.AbreOuCria();
    TReescrita(arqCartoes, arqTemp, regAtual, caminho).Organiza(TCartao::cNome);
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
