// SPDX-License-Identifier: GPL-3.0-or-later
// Cards exported and imported again come back with the same texts, by
// one rule for both formats: every byte as it was, except that a control
// character becomes a space (texts stay at most 30 bytes, and any text a
// card holds is already Windows-1252, so the fitting changes nothing else).
//
// Input: options (format and CSV separator), then one to three cards, each
// seven (length, text) pairs.

#include "ApoioFuzz.h"
#include "exchange/TExportacao.h"
#include "exchange/TImportacao.h"
#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"

#include <QBuffer>
#include <QFile>
#include <QStringDecoder>
#include <vector>

using apoio_fuzz::Falha;
using apoio_fuzz::Hex;

namespace {

// Caps the cards per input, so long inputs go into the texts rather than into more cards.
constexpr int MaximoCartoes = 3;

// The text the round trip must give back. Each byte is decoded on its own as Windows-1252, and a
// byte that becomes one control character is turned into a space. For example, 0x09 decodes to
// U+0009, which is Other_Control, so it becomes 0x20, while 'A' stays as it is.
QByteArray Esperado(const TShortString30 &campo)
{
    QByteArray texto(campo.Bytes.data(), campo.TamanhoEfetivo());
    QStringDecoder windows1252("windows-1252");
    for (char &b : texto) {
        const QString c = windows1252.decode(QByteArrayView(&b, 1));
        // Clears the decoder's state so that no byte is read together with the one before it.
        windows1252.resetState();
        if (c.size() == 1 && c.front().category() == QChar::Other_Control)
            b = ' ';
    }
    return texto;
}

// Reads the whole card file and splits it into fixed-size records; the loop bound leaves out a
// partial record at the end.
std::vector<TCartao> Le(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        Falha(QStringLiteral("cannot read ") + caminho);
    const QByteArray bytes = arquivo.readAll();
    std::vector<TCartao> cartoes;
    for (qsizetype i = 0; i + TCartao::TamanhoRegistro <= bytes.size(); i += TCartao::TamanhoRegistro)
        cartoes.push_back(TCartao::DeBytes(bytes.constData() + i));
    return cartoes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho == 0)
        return 0;
    // Bit 0 picks the format and bits 1 and 2 pick the CSV separator.
    const uint8_t opcoes = dados[0];
    size_t i = 1;
    std::vector<TCartao> cartoes;
    // At least one card: an empty export is refused on import, rightly.
    while ((cartoes.empty() || i < tamanho) && cartoes.size() < size_t(MaximoCartoes)) {
        TCartao cartao;
        // Cards are numbered by their position.
        cartao.Numero = int32_t(cartoes.size());
        for (int campo = 0; campo < TCartao::NumeroCampos; ++campo) {
            TShortString30 &t = cartao.CampoTexto(campo);
            // The length byte is taken modulo capacity + 1, so it stays from 0 to the capacity;
            // with a capacity of 30, byte 40 gives 9. Past the end of the input, every length is
            // 0.
            const size_t n = i < tamanho ? dados[i++] % (TShortString30::Capacidade + 1) : 0;
            // When the input runs out, the text ends early, and Tamanho counts only the bytes
            // actually written.
            for (size_t k = 0; k < n && i < tamanho; ++k)
                t.Bytes[t.Tamanho++] = char(dados[i++]);
        }
        cartoes.push_back(cartao);
    }

    // Both files sit in the shared work folder and are made again on each run.
    const QString origem = apoio_fuzz::Pasta() + QStringLiteral("/origem.cfw");
    const QString destino = apoio_fuzz::Pasta() + QStringLiteral("/destino.cfw");
    TArquivoRegistros arquivo;
    arquivo.Vincula(origem);
    arquivo.Cria();
    for (const TCartao &c : cartoes)
        arquivo.Escreve(c);

    TExportacao::TOpcoes exportacao;
    exportacao.Tipo = opcoes & 1 ? TExportacao::Csv : TExportacao::VCard;
    // The table has four entries for two bits, with ';' twice.
    exportacao.Separador = ";,\t;"[(opcoes >> 1) & 3];
    QByteArray troca;
    QBuffer saida(&troca);
    saida.open(QIODevice::WriteOnly);
    // Escreve returns how many cards it wrote; any count but all of them is a failure.
    if (TExportacao::Escreve(arquivo, &saida, exportacao) != qint64(cartoes.size()))
        Falha(QStringLiteral("not every card exported"));
    // The card file and the buffer are closed before the import reads the same bytes back.
    arquivo.Fecha();
    saida.close();
    const QString formato = opcoes & 1 ? QStringLiteral("CSV ") + Hex(QByteArray(1, exportacao.Separador))
                                       : QStringLiteral("vCard");

    QBuffer entrada(&troca);
    entrada.open(QIODevice::ReadOnly);
    TArquivoRegistros novo;
    novo.Vincula(destino);
    novo.Cria();
    TImportacao importacao;
    // A refusal reports the reader's error together with the exported text.
    if (!importacao.Analisa(&entrada, novo))
        Falha(QStringLiteral("%1: the export is refused: %2\n%3")
                  .arg(formato, importacao.Erro(), QString::fromUtf8(troca)));
    // False keeps likely duplicates, so every card exported must come back.
    importacao.Grava(novo, destino, false);

    const std::vector<TCartao> voltaram = Le(destino);
    if (voltaram.size() != cartoes.size())
        Falha(QStringLiteral("%1: %2 cards exported, %3 came back\n%4")
                  .arg(formato)
                  .arg(cartoes.size())
                  .arg(voltaram.size())
                  .arg(QString::fromUtf8(troca)));
    // Each field's effective bytes are compared with Esperado; the message shows the bytes sent up
    // to Tamanho.
    for (size_t n = 0; n < cartoes.size(); ++n)
        for (int campo = 0; campo < TCartao::NumeroCampos; ++campo) {
            const QByteArray esperado = Esperado(cartoes[n].CampoTexto(campo));
            const TShortString30 &t = voltaram[n].CampoTexto(campo);
            const QByteArray veio(t.Bytes.data(), t.TamanhoEfetivo());
            if (veio != esperado)
                Falha(QStringLiteral("%1, card %2, field %3: sent [%4], expected [%5], came back [%6]\n%7")
                          .arg(formato)
                          .arg(n)
                          .arg(campo)
                          .arg(Hex(QByteArray(cartoes[n].CampoTexto(campo).Bytes.data(),
                                              cartoes[n].CampoTexto(campo).Tamanho)),
                               Hex(esperado), Hex(veio), QString::fromUtf8(troca)));
        }
    return 0;
}
