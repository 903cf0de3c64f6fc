// SPDX-License-Identifier: GPL-3.0-or-later
// The whole import of any bytes into a card file that already holds cards.
// The old cards must stay byte for byte; the new ones follow them, numbered
// by position, active, with texts of at most 30 bytes and no control
// characters (C1 included); a refused input leaves the file as it was.
// Inputs of odd length leave the likely duplicates out, so both ways of
// writing are tried.

#include "ApoioFuzz.h"
#include "exchange/TImportacao.h"
#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"
#include "base/TCodigoPagina.h"

#include <QBuffer>
#include <QFile>

using apoio_fuzz::Falha;

namespace {

TCartao Cartao(int numero, const QString &nome, const QString &telef, uint8_t excluido)
{
    TCartao cartao;
    cartao.Numero = numero;
    // Residue behind the texts, as in cards altered over the years.
    cartao.Nome.DefineTexto(QStringLiteral("Nome antigo bem mais comprido"));
    cartao.Nome.DefineTexto(nome);
    cartao.Telef.DefineTexto(telef);
    cartao.Excluido = excluido;
    cartao.Alinhamento = {0x5A, 0xA5};
    return cartao;
}

QByteArray Antigos()
{
    QByteArray bytes;
    for (const TCartao &c : {Cartao(0, QStringLiteral("Ana"), QStringLiteral("(11) 3333-4444"), 0),
                             Cartao(1, QStringLiteral("José Antônio"), QString(), 1)}) {
        const TCartao::Bytes b = c.ParaBytes();
        bytes.append(b.data(), b.size());
    }
    // A partial record at the end is no card; the import writes the cards only.
    return bytes + QByteArrayLiteral("resto");
}

QByteArray Conteudo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        Falha(QStringLiteral("cannot read ") + caminho);
    return arquivo.readAll();
}

void VerificaNovo(const char *registro, qint64 numero)
{
    const TCartao cartao = TCartao::DeBytes(registro);
    if (cartao.Numero != numero)
        Falha(QStringLiteral("new card %1 numbered %2").arg(numero).arg(cartao.Numero));
    if (cartao.EstaExcluido())
        Falha(QStringLiteral("new card %1 is marked deleted").arg(numero));
    for (int campo = 0; campo < TCartao::NumeroCampos; ++campo) {
        const TShortString30 &texto = cartao.CampoTexto(campo);
        if (texto.Tamanho > TShortString30::Capacidade)
            Falha(QStringLiteral("new card %1, field %2: length %3").arg(numero).arg(campo).arg(texto.Tamanho));
        const QByteArray bytes(texto.Bytes.data(), texto.Tamanho);
        for (const QChar c : TCodigoPagina::Instancia().Decodifica(bytes.constData(), int(bytes.size())))
            if (c.category() == QChar::Other_Control)
                Falha(QStringLiteral("new card %1, field %2 holds a control byte: %3")
                          .arg(numero)
                          .arg(campo)
                          .arg(apoio_fuzz::Hex(bytes)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QString caminho = apoio_fuzz::Pasta() + QStringLiteral("/importa.cfw");
    const QByteArray antes = Antigos();
    {
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(antes) != antes.size())
            Falha(QStringLiteral("cannot write ") + caminho);
    }
    const qint64 existentes = antes.size() / TCartao::TamanhoRegistro;

    QByteArray bytes = apoio_fuzz::Bytes(dados, tamanho);
    QBuffer entrada(&bytes);
    entrada.open(QIODevice::ReadOnly);
    TArquivoRegistros cartoes;
    cartoes.Vincula(caminho);
    cartoes.AbreExistente();
    TImportacao importacao;
    if (!importacao.Analisa(&entrada, cartoes)) {
        if (importacao.Erro().isEmpty())
            Falha(QStringLiteral("refused without a reason"));
        cartoes.Fecha();
        if (Conteudo(caminho) != antes)
            Falha(QStringLiteral("a refused import changed the card file"));
        return 0;
    }
    const TResumoImportacao &resumo = importacao.Resumo();
    if (resumo.Cartoes <= 0)
        Falha(QStringLiteral("accepted with %1 cards").arg(resumo.Cartoes));
    if (importacao.PrimeiroNovo() != existentes)
        Falha(QStringLiteral("first new card %1, after %2 cards").arg(importacao.PrimeiroNovo()).arg(existentes));

    const bool pula = tamanho % 2 == 1;
    const qint64 esperados = pula ? resumo.Cartoes - resumo.Duplicatas.Quantidade : resumo.Cartoes;
    const qint64 acrescentados = importacao.Grava(cartoes, caminho, pula);
    if (acrescentados != esperados)
        Falha(QStringLiteral("%1 cards added, %2 expected").arg(acrescentados).arg(esperados));

    const QByteArray depois = Conteudo(caminho);
    const qint64 r = TCartao::TamanhoRegistro;
    if (depois.size() != (existentes + acrescentados) * r)
        Falha(QStringLiteral("card file of %1 bytes for %2 cards").arg(depois.size()).arg(existentes + acrescentados));
    if (depois.left(existentes * r) != antes.left(existentes * r))
        Falha(QStringLiteral("the old cards changed"));
    for (qint64 n = existentes; n < existentes + acrescentados; ++n)
        VerificaNovo(depois.constData() + n * r, n);
    return 0;
}
