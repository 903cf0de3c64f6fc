// SPDX-License-Identifier: GPL-3.0-or-later
#include "ApoioFuzz.h"

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace apoio_fuzz {

namespace {
// Fails on a lone surrogate, the one way a QString is not whole UTF-16; the message gives the
// text's UTF-8 form in hex so that control bytes stay visible.
void VerificaTexto(const QString &texto)
{
    if (!texto.isValidUtf16())
        Falha(QStringLiteral("a contact text is not valid UTF-16: ") + Hex(texto.toUtf8()));
}
} // namespace

QByteArray Bytes(const uint8_t *dados, size_t tamanho)
{
    // No copy is made, so the array is only good while libFuzzer's buffer lives, that is, during
    // one call of the target.
    return QByteArray::fromRawData(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
}

const QString &Pasta()
{
    // Function-local statics are made once, on first use, and destroyed at exit, which removes the
    // folder; an empty path means it could not be made, and every call then aborts.
    static const QTemporaryDir pasta;
    static const QString caminho = pasta.isValid() ? pasta.path() : QString();
    if (caminho.isEmpty())
        Falha(QStringLiteral("no work folder under TMPDIR"));
    return caminho;
}

void Falha(const QString &razao)
{
    // Flushed before abort so that the reason reaches the log.
    std::fprintf(stderr, "\n*** %s\n", razao.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

QString Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

void VerificaContato(const TContato &c)
{
    // Every text of the contact is checked: the single fields, each entry of the lists, then each
    // telephone number.
    for (const QString *t :
         {&c.NomeFormatado, &c.Sobrenome, &c.Prenome, &c.Localidade, &c.Regiao, &c.CodigoPostal, &c.Pais, &c.Empresa})
        VerificaTexto(*t);
    for (const QStringList *l : {&c.Ruas, &c.UnidadesEmpresa, &c.Emails, &c.Notas})
        for (const QString &t : *l)
            VerificaTexto(t);
    for (const TContato::TTelefone &t : c.Telefones)
        VerificaTexto(t.Numero);
}

} // namespace apoio_fuzz
