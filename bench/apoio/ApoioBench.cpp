// SPDX-License-Identifier: GPL-3.0-or-later
#include "ApoioBench.h"

#include <QFile>
#include <cstdio>
#include <memory>

namespace {

// Fixed pools of accented Portuguese text for CartaoRealista. "Conceição" appears twice in
// Sobrenomes, so it is drawn twice as often, and the empty Empresas entry leaves some cards with
// no company.
const char *const Nomes[] = {"Ana",      "João",    "José",      "Maria",     "Antônio", "Francisco", "Carlos",
                             "Paulo",    "Pedro",   "Lucas",     "Luís",      "Marcos",  "Gabriel",   "Rafael",
                             "Márcia",   "Fátima",  "Conceição", "Sebastião", "Inês",    "Ângela",    "Érica",
                             "Otávio",   "Cláudia", "Lúcia",     "Beatriz",   "Helena",  "Júlia",     "Luíza",
                             "Raimundo", "Simão",   "Glória",    "Estêvão",   "Vitória"};
const char *const Sobrenomes[] = {"Silva",     "Santos",    "Oliveira", "Souza",     "Rodrigues", "Ferreira",
                                  "Alves",     "Pereira",   "Lima",     "Gomes",     "Ribeiro",   "Carvalho",
                                  "Araújo",    "Gonçalves", "Simões",   "Magalhães", "Brandão",   "Conceição",
                                  "Nóbrega",   "Falcão",    "Assunção", "Peçanha",   "D'Ávila",   "Góis",
                                  "Conceição", "Antunes",   "Esteves",  "Sá",        "Guimarães"};
const char *const Ruas[] = {"Rua das Flores",  "Av. Paulista",  "Rua São João",  "Travessa Ipê",  "Praça da Sé",
                            "Rua Frei Caneca", "Av. Atlântica", "Rua Conceição", "Alameda Santos"};
const char *const Cidades[] = {"São Paulo - SP",     "Rio de Janeiro - RJ", "Belém - PA",   "Maceió - AL",
                               "Florianópolis - SC", "Goiânia - GO",        "Niterói - RJ", "Vitória - ES"};
const char *const Empresas[] = {"Padaria Pão Dourado", "Construções Ltda.", "Açougue Bom Preço",
                                "Óptica Visão",        "Informática S.A.",  "",
                                "Escritório Contábil", "Farmácia Saúde"};

// bounded(int(N)) gives an index from 0 to N-1. The pool's UTF-8 text is decoded into a QString.
template<size_t N>
QString Um(QRandomGenerator &g, const char *const (&lista)[N])
{
    return QString::fromUtf8(lista[g.bounded(int(N))]);
}

} // namespace

void TDialogosBench::Erro(QWidget *, const QString &mensagem)
{
    // The error goes to stderr instead of a dialog, so a failure shows in the benchmark's output
    // and never waits for a click.
    std::fprintf(stderr, "erro: %s\n", qPrintable(mensagem));
}

TDialogosBench &TDialogosBench::Instala()
{
    // The reference is taken before the move, because `novo` is empty once TDialogos::Define owns
    // the object.
    auto novo = std::make_unique<TDialogosBench>();
    TDialogosBench &instancia = *novo;
    TDialogos::Define(std::move(novo));
    return instancia;
}

void GravaCartoes(const QString &caminho, qint64 total, const std::function<TCartao(qint64)> &cartao)
{
    QFile arquivo(caminho);
    // A file that cannot be created ends the run through qFatal.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot create %s", qPrintable(caminho));
    QByteArray bloco;
    for (qint64 n = 0; n < total; ++n) {
        bloco.append(cartao(n).ParaBytes().data(), TCartao::TamanhoRegistro);
        // The buffer is flushed once it reaches 1 << 20 bytes (1,048,576); the write after the
        // loop sends the last, partial block. A total of 0 leaves the file empty.
        if (bloco.size() >= (1 << 20)) {
            arquivo.write(bloco);
            bloco.clear();
        }
    }
    arquivo.write(bloco);
}

// The draws always come in the same order, so a given seed gives the same cards. Ranges are
// upper-exclusive: house 1..2999, apartment 1..399, area code 11..98, year 1990..2023.
TCartao CartaoRealista(QRandomGenerator &g, qint32 numero)
{
    TCartao c;
    c.Numero = numero;
    QString nome = Um(g, Nomes) + u' ' + Um(g, Sobrenomes);
    // Half the names get a third part.
    if (g.bounded(2))
        nome += u' ' + Um(g, Sobrenomes);
    c.Nome.DefineTexto(nome);
    c.Ender1.DefineTexto(Um(g, Ruas) + QStringLiteral(", %1").arg(g.bounded(1, 3000)));
    // Two cards in three get an apartment; the rest get empty text.
    c.Ender2.DefineTexto(g.bounded(3) ? QStringLiteral("Apto. %1").arg(g.bounded(1, 400)) : QString());
    c.Ender3.DefineTexto(Um(g, Cidades));
    c.Empres.DefineTexto(Um(g, Empresas));
    c.Telef.DefineTexto(
        QStringLiteral("(%1) 9%2-%3").arg(g.bounded(11, 99)).arg(g.bounded(1000, 9999)).arg(g.bounded(1000, 9999)));
    // One card in four gets a remark.
    c.Observ.DefineTexto(g.bounded(4) ? QString() : QStringLiteral("Cliente desde %1").arg(g.bounded(1990, 2024)));
    c.Excluido = g.bounded(7) == 0 ? 1 : 0;
    return c;
}
