// SPDX-License-Identifier: GPL-3.0-or-later
// The vCard reader on any bytes: it must end, never read past its input,
// and give contacts whose texts are whole UTF-16.

#include "ApoioFuzz.h"
#include "exchange/TLeitorVCard.h"

#include <QBuffer>

using apoio_fuzz::Falha;
using apoio_fuzz::VerificaContato;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    QByteArray bytes = apoio_fuzz::Bytes(dados, tamanho);
    QBuffer entrada(&bytes);
    entrada.open(QIODevice::ReadOnly);
    TLeitorVCard leitor(&entrada);
    TContato contato;
    qint64 contatos = 0;
    while (leitor.Proximo(contato)) {
        VerificaContato(contato);
        // Each card takes at least its BEGIN line.
        if (++contatos > qint64(tamanho))
            Falha(QStringLiteral("more contacts than input bytes: the reader does not advance"));
        contato = TContato();
    }
    if (leitor.BytesLidos() > qint64(tamanho))
        Falha(QStringLiteral("read %1 bytes of %2").arg(leitor.BytesLidos()).arg(tamanho));
    if (contatos > 0 && !leitor.Erro().isEmpty())
        Falha(QStringLiteral("contacts read, and still the error \"%1\"").arg(leitor.Erro()));
    return 0;
}
