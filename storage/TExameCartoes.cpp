// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/TExameCartoes.h"

#include "base/EErro.h"
#include "storage/TArquivoRegistros.h"
#include "storage/SobraCartoes.h"
#include "storage/TCartao.h"

#include <QDir>
#include <QLocale>
#include <QStringList>

namespace {
constexpr int R = TCartao::TamanhoRegistro;

bool ByteDeTexto(unsigned char c)
{
    // Every byte from 0x20 up counts as text, including bytes above 0x7F. Tab, line feed, carriage
    // return and form feed count as text too.
    return c >= 0x20 || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

QString Numero(qint64 n)
{
    // Brazilian grouping: 1234567 reads as 1.234.567.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}
} // namespace

TExameCartoes::TExameCartoes(TArquivoRegistros &arquivo)
    : TExameCartoes(arquivo.LeInicio(qint64(RegistrosAmostra) * R), arquivo.TamanhoEmBytes())
{}

TExameCartoes::TExameCartoes(const QByteArray &inicio, qint64 bytesArquivo)
    : m_cartoes(bytesArquivo / R), m_sobra(bytesArquivo % R)
{
    QStringList sinais;
    // A text document: no control bytes beyond a trace, and line breaks. A
    // card file always has some, in its numbers' high bytes, its length
    // bytes and its marks.
    qsizetype controle = 0;
    bool quebra = false;
    for (const char c : inicio) {
        controle += !ByteDeTexto(static_cast<unsigned char>(c));
        quebra = quebra || c == '\n' || c == '\r';
    }
    // The sample must have fewer than one control byte in a hundred and at least one line break. A
    // full 7168-byte sample may hold up to 71 control bytes.
    if (!inicio.isEmpty() && quebra && controle * 100 < inicio.size())
        sinais << QStringLiteral("o início dele é texto comum, com quebras de linha onde um arquivo de cartões "
                                 "guarda números e tamanhos");
    // Length bytes above 30 never come from a card-file writer.
    const qsizetype registros = inicio.size() / R;
    qsizetype acima = 0;
    // Only whole records of the sample are looked at, reading each field's length byte at
    // OffsetCampo.
    for (qsizetype r = 0; r < registros; ++r)
        for (int campo = 0; campo < TCartao::NumeroCampos; ++campo)
            acima += static_cast<unsigned char>(inicio[r * R + TCartao::OffsetCampo(campo)]) > 30;
    const qsizetype tamanhos = registros * TCartao::NumeroCampos;
    // At least a quarter of the lengths must pass 30. With 3 records there are 21 lengths, and 6
    // over 30 suffice (24 ≥ 21).
    if (acima > 0 && acima * 4 >= tamanhos)
        sinais << QStringLiteral("%1 dos %2 tamanhos de campo dos primeiros cartões passam de 30 caracteres")
                      .arg(Numero(acima), Numero(tamanhos));
    m_sinais = sinais.join(QStringLiteral("; "));
    // Suspeita stays empty when no sign was found, so callers can test it for emptiness.
    if (!sinais.isEmpty())
        m_suspeita = QStringLiteral("Este arquivo não parece um arquivo de cartões: %1. Se continuar, cada cartão "
                                    "novo será gravado no fim dele. Continua ?")
                         .arg(m_sinais);
}

void TExameCartoes::VerificaQuantidade(qint64 cartoes)
{
    // Counts up to MaximoCartoes pass; one more raises EErro.
    if (cartoes > MaximoCartoes)
        throw EErro(QStringLiteral("O arquivo tem %1 cartões, mais do que o número de um cartão comporta (%2), e não "
                                   "pode ser aberto")
                        .arg(Numero(cartoes), Numero(MaximoCartoes)));
}

QString TExameCartoes::AvisoSobra(const QString &caminhoCartoes) const
{
    // A file of whole cards gives no report.
    if (m_sobra == 0)
        return {};
    return QStringLiteral("Read beyond end of file: o arquivo termina com %1 bytes que não formam um cartão inteiro. "
                          "Os cartões inteiros (%2) podem ser vistos, alterados e impressos. Antes que um cartão "
                          "novo ou uma importação ocupe o lugar desses bytes, eles serão copiados para \"%3\"; "
                          "nada se perde")
        .arg(Numero(m_sobra), Numero(m_cartoes), QDir::toNativeSeparators(NomeSobra(caminhoCartoes)));
}
