// SPDX-License-Identifier: GPL-3.0-or-later
// The vCard and CSV readers given the same bytes whole and in small pieces
// (a device that hands out 1 to 7 bytes per read, as a pipe may): the
// contacts, the error and the warnings must be the same.
//
// Input: one byte that seeds the piece sizes, then the file.

#include "ApoioFuzz.h"
#include "exchange/TLeitorCsv.h"
#include "exchange/TLeitorVCard.h"

#include <QBuffer>
#include <QIODevice>
#include <QStringList>
#include <algorithm>

using apoio_fuzz::Falha;

namespace {

// Sequential, and each read gives at most a few bytes.
class TEntradaAosPedacos : public QIODevice
{
public:
    TEntradaAosPedacos(const QByteArray &bytes, unsigned semente) : m_bytes(bytes), m_semente(semente)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_posicao + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *dados, qint64 maximo) override
    {
        // The end, as a pipe or a file says it: no bytes, no error.
        if (m_posicao >= m_bytes.size())
            return 0;
        m_semente = m_semente * 1103515245u + 12345u;
        const qint64 n = std::min({maximo, qint64(1 + (m_semente >> 16) % 7), m_bytes.size() - m_posicao});
        std::copy_n(m_bytes.constData() + m_posicao, n, dados);
        m_posicao += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray &m_bytes;
    qint64 m_posicao = 0;
    unsigned m_semente;
};

QString Descreve(const TContato &c)
{
    QStringList t{c.NomeFormatado,
                  c.Sobrenome,
                  c.Prenome,
                  c.Ruas.join(u'|'),
                  c.Localidade,
                  c.Regiao,
                  c.CodigoPostal,
                  c.Pais,
                  c.Empresa,
                  c.UnidadesEmpresa.join(u'|'),
                  c.Cargo,
                  c.Emails.join(u'|'),
                  c.Notas.join(u'|'),
                  QString::number(c.EnderecosExtras)};
    for (const TContato::TTelefone &f : c.Telefones)
        t << f.Numero + u'#' + QString::number(f.Preferencia);
    return t.join(u'\x1f');
}

// Every contact, then the error and the warnings, as texts.
template<class Leitor>
QStringList Le(QIODevice &entrada, qint64 bytes)
{
    Leitor leitor(&entrada);
    QStringList lido;
    TContato contato;
    // Each contact takes at least one byte: more than that is a loop.
    for (qint64 n = 0; leitor.Proximo(contato); contato = TContato()) {
        if (++n > bytes + 1)
            Falha(QStringLiteral("more contacts than input bytes: the reader does not advance"));
        lido << Descreve(contato);
    }
    lido << QStringLiteral("erro: ") + leitor.Erro() << leitor.Avisos();
    return lido;
}

template<class Leitor>
void Compara(const QByteArray &bytes, unsigned semente, const char *nome)
{
    QByteArray copia = bytes;
    QBuffer inteira(&copia);
    inteira.open(QIODevice::ReadOnly);
    const QStringList porInteiro = Le<Leitor>(inteira, bytes.size());
    TEntradaAosPedacos pedacos(bytes, semente);
    const QStringList aosPedacos = Le<Leitor>(pedacos, bytes.size());
    if (porInteiro != aosPedacos) {
        qsizetype i = 0;
        while (i < porInteiro.size() && i < aosPedacos.size() && porInteiro[i] == aosPedacos[i])
            ++i;
        Falha(QStringLiteral("%1: whole and in pieces differ at item %2: \"%3\" / \"%4\"")
                  .arg(QLatin1String(nome))
                  .arg(i)
                  .arg(porInteiro.value(i), aosPedacos.value(i)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho < 1)
        return 0;
    const unsigned semente = dados[0];
    const QByteArray bytes = apoio_fuzz::Bytes(dados + 1, tamanho - 1);
    Compara<TLeitorVCard>(bytes, semente, "vCard");
    Compara<TLeitorCsv>(bytes, semente, "CSV");
    return 0;
}
