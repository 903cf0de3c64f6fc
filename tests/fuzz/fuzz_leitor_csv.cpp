// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV reader on any bytes: it must end, never read past its input,
// and give contacts whose texts are whole UTF-16.

#include "ApoioFuzz.h"
#include "exchange/TLeitorCsv.h"

#include <QBuffer>

using apoio_fuzz::Falha;
using apoio_fuzz::VerificaContato;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    QByteArray bytes = apoio_fuzz::Bytes(dados, tamanho);
    QBuffer entrada(&bytes);
    entrada.open(QIODevice::ReadOnly);
    TLeitorCsv leitor(&entrada);
    TContato contato;
    qint64 contatos = 0;
    while (leitor.Proximo(contato)) {
        VerificaContato(contato);
        // Each row after the header takes at least its line break or its last byte.
        if (++contatos > qint64(tamanho))
            Falha(QStringLiteral("more contacts than input bytes: the reader does not advance"));
        contato = TContato();
    }
    if (leitor.BytesLidos() > qint64(tamanho))
        Falha(QStringLiteral("read %1 bytes of %2").arg(leitor.BytesLidos()).arg(tamanho));
    const char s = leitor.Separador();
    if (s != ',' && s != ';' && s != '\t')
        Falha(QStringLiteral("separator %1").arg(int(s)));
    for (const QString &coluna : leitor.ColunasIgnoradas())
        if (!coluna.isValidUtf16())
            Falha(QStringLiteral("an ignored column's name is not valid UTF-16"));
    return 0;
}
