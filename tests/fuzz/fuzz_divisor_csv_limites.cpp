// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV splitter with tiny caps (1 to 4 fields of 0 to 7 bytes), so that
// short inputs cross the paths that cut fields and drop columns. Each row
// is checked against the same input split with caps it never reaches: the
// fields kept are the first ones, each a prefix of the whole field, marked
// cut exactly when it lost bytes, and the row counts every field. Fed whole
// and in pieces of 1 to 7 bytes, the rows are the same.
//
// Input: one byte for the caps and the separator, then the text.

#include "ApoioFuzz.h"
#include "exchange/TDivisorCsv.h"

#include <QList>
#include <algorithm>

using apoio_fuzz::Falha;
using apoio_fuzz::Hex;

namespace {

struct TLinha
{
    QList<QByteArray> Campos;
    QList<bool> Cortados;
    qsizetype Total = 0;
    bool operator==(const TLinha &) const = default;
};

// Every row, the input fed in pieces of the sizes `passo` gives.
template<class Passo>
QList<TLinha> Divide(const QByteArray &texto, char separador, qsizetype maxCampos, qsizetype maxBytes, Passo passo)
{
    TDivisorCsv divisor(separador, maxCampos, maxBytes);
    QList<TLinha> linhas;
    const auto guarda = [&] {
        if (!divisor.LinhaPronta())
            return;
        TLinha l{divisor.Campos(), {}, divisor.TotalCampos()};
        for (qsizetype i = 0; i < l.Campos.size(); ++i)
            l.Cortados << divisor.Cortado(i);
        linhas << l;
    };
    for (qsizetype i = 0; i < texto.size();) {
        const qsizetype fim = std::min(texto.size(), i + passo());
        while (i < fim) {
            const qsizetype usado = divisor.Consome(QByteArrayView(texto).sliced(i, fim - i));
            if (usado <= 0 && !divisor.LinhaPronta())
                Falha(QStringLiteral("the splitter took nothing at byte %1").arg(i));
            i += usado;
            guarda();
        }
    }
    divisor.Conclui();
    guarda();
    return linhas;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho < 1)
        return 0;
    const qsizetype maxCampos = 1 + (dados[0] & 3);
    const qsizetype maxBytes = (dados[0] >> 2) & 7;
    const char separador = ",;\t,"[(dados[0] >> 5) & 3];
    const QByteArray texto = apoio_fuzz::Bytes(dados + 1, tamanho - 1);

    const qsizetype semLimite = texto.size() + 1;
    const QList<TLinha> inteiras = Divide(texto, separador, semLimite, semLimite, [&] { return semLimite; });
    const QList<TLinha> cortadas = Divide(texto, separador, maxCampos, maxBytes, [&] { return semLimite; });
    unsigned semente = dados[0];
    const QList<TLinha> aosPedacos = Divide(texto, separador, maxCampos, maxBytes, [&semente] {
        semente = semente * 1103515245u + 12345u;
        return qsizetype(1 + (semente >> 16) % 7);
    });

    if (aosPedacos != cortadas)
        Falha(QStringLiteral("rows differ fed whole and in pieces: %1").arg(Hex(texto)));
    if (cortadas.size() != inteiras.size())
        Falha(QStringLiteral("%1 rows with caps, %2 without: %3")
                  .arg(cortadas.size())
                  .arg(inteiras.size())
                  .arg(Hex(texto)));
    for (qsizetype r = 0; r < cortadas.size(); ++r) {
        const TLinha &c = cortadas[r];
        const TLinha &i = inteiras[r];
        if (c.Total != i.Total || i.Total != i.Campos.size())
            Falha(QStringLiteral("row %1 counts %2 fields with caps, %3 without").arg(r).arg(c.Total).arg(i.Total));
        if (c.Campos.size() != std::min(maxCampos, i.Campos.size()))
            Falha(QStringLiteral("row %1 keeps %2 fields, cap %3").arg(r).arg(c.Campos.size()).arg(maxCampos));
        for (qsizetype k = 0; k < c.Campos.size(); ++k) {
            const QByteArray &inteiro = i.Campos[k];
            if (c.Campos[k] != inteiro.left(maxBytes) || c.Cortados[k] != (inteiro.size() > maxBytes))
                Falha(QStringLiteral("row %1 field %2: \"%3\" cut=%4 of \"%5\" (cap %6)")
                          .arg(r)
                          .arg(k)
                          .arg(Hex(c.Campos[k]))
                          .arg(c.Cortados[k])
                          .arg(Hex(inteiro))
                          .arg(maxBytes));
        }
    }
    return 0;
}
