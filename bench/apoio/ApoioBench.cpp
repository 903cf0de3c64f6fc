#include "ApoioBench.h"

#include <QFile>
#include <cstdio>
#include <memory>

void TDialogosBench::Erro(QWidget *, const QString &mensagem)
{
    std::fprintf(stderr, "erro: %s\n", qPrintable(mensagem));
}

TDialogosBench &TDialogosBench::Instala()
{
    auto novo = std::make_unique<TDialogosBench>();
    TDialogosBench &instancia = *novo;
    TDialogos::Define(std::move(novo));
    return instancia;
}

void GravaCartoes(const QString &caminho, qint64 total, const std::function<TCartao(qint64)> &cartao)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot create %s", qPrintable(caminho));
    QByteArray bloco;
    for (qint64 n = 0; n < total; ++n) {
        bloco.append(cartao(n).ParaBytes().data(), TCartao::TamanhoRegistro);
        if (bloco.size() >= (1 << 20)) {
            arquivo.write(bloco);
            bloco.clear();
        }
    }
    arquivo.write(bloco);
}
