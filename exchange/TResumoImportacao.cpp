// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TResumoImportacao.h"

#include "base/TNumeroTexto.h"

#include <utility>

// NumeroSobras is only the count, so it gets the empty name.
QString TResumoImportacao::NomeSobra(Sobra sobra)
{
    switch (sobra) {
    case SegundoTelefone:
        return QStringLiteral("outro telefone");
    case EmailComNota:
        return QStringLiteral("e-mail");
    case CodigoPostal:
        return QStringLiteral("CEP");
    case Pais:
        return QStringLiteral("país");
    case SegundoEndereco:
        return QStringLiteral("outro endereço");
    case Departamento:
        return QStringLiteral("departamento");
    case Cargo:
        return QStringLiteral("cargo");
    case NumeroSobras:
        break;
    }
    return {};
}

QString TResumoImportacao::UmaLinha(const QString &texto)
{
    // A field of megabytes or of many lines would make the summary unreadable.
    const bool longo = texto.size() > TamanhoExemplo;
    // A 100-character text keeps 79 characters plus "…", making 80. An 80-character text stays
    // whole.
    QString linha = texto.left(TamanhoExemplo - (longo ? 1 : 0));
    for (QChar &c : linha)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    // A trailing high surrogate is dropped so that the cut never leaves half a pair.
    if (!linha.isEmpty() && linha.back().isHighSurrogate())
        linha.chop(1);
    return longo ? linha + u'…' : linha;
}

QString TResumoImportacao::Exemplo(const QString &lido, const QString &guardado)
{
    const QString seta = QStringLiteral(" → ");
    // The stored text keeps its full length, and the read text gets the rest. With a 30-character
    // stored text, cabe is 80 - 3 - 30 = 47. A longer read text is cut to 46 characters plus "…".
    const qsizetype cabe = TamanhoExemplo - seta.size() - guardado.size();
    // simplified() turns line breaks and runs of blanks into single spaces before measuring.
    QString antes = lido.simplified();
    if (antes.size() > cabe) {
        antes.truncate(qMax<qsizetype>(cabe - 1, 0));
        if (!antes.isEmpty() && antes.back().isHighSurrogate())
            antes.chop(1);
        antes += u'…';
    }
    return antes + seta + guardado;
}

void TResumoImportacao::TContagem::Conta(const QString &exemplo)
{
    // Every call is counted, but only the first MaxExemplos examples are kept, each made one line.
    if (Exemplos.size() < MaxExemplos)
        Exemplos << UmaLinha(exemplo);
    ++Quantidade;
}

namespace {
void Acrescenta(QStringList &linhas, const QString &titulo, const TResumoImportacao::TContagem &contagem)
{
    if (contagem.Quantidade == 0)
        return;
    linhas << QStringLiteral("%1: %2").arg(titulo, TNumeroTexto::Numero(contagem.Quantidade));
    for (const QString &exemplo : contagem.Exemplos)
        linhas << QStringLiteral("    ") + exemplo;
    // A "…" line tells the reader that there are more cases than examples shown.
    if (contagem.Quantidade > contagem.Exemplos.size())
        linhas << QStringLiteral("    …");
}
} // namespace

QStringList TResumoImportacao::Linhas() const
{
    QStringList linhas;
    // The singular is used only for exactly one card.
    linhas << (Cartoes == 1 ? QStringLiteral("1 cartão será importado.")
                            : QStringLiteral("%1 cartões serão importados.").arg(TNumeroTexto::Numero(Cartoes)));
    Acrescenta(linhas, QStringLiteral("Cartões com texto transliterado para letras latinas"), Transliterados);
    Acrescenta(linhas, QStringLiteral("Cartões com texto cortado em 30 caracteres"), Cortados);
    Acrescenta(linhas, QStringLiteral("Cartões com caracteres de controle ou sem forma latina removidos"), Removidos);
    bool titulo = false;
    for (int s = 0; s < NumeroSobras; ++s) {
        const TContagem &c = NaoCouberam[size_t(s)];
        if (c.Quantidade == 0)
            continue;
        // The heading is written once, before the first leftover that has cases. Each leftover is
        // then one line with its examples joined by commas.
        if (!std::exchange(titulo, true))
            linhas << QStringLiteral("Não couberam no cartão:");
        linhas << QStringLiteral("    %1: %2 (%3%4)")
                      .arg(NomeSobra(Sobra(s)))
                      .arg(TNumeroTexto::Numero(c.Quantidade))
                      .arg(c.Exemplos.join(QStringLiteral(", ")),
                           c.Quantidade > c.Exemplos.size() ? QStringLiteral(", …") : QString());
    }
    Acrescenta(linhas, QStringLiteral("Prováveis duplicatas (mesmo nome e telefone)"), Duplicatas);
    if (!ColunasIgnoradas.isEmpty()) {
        QStringList colunas;
        for (const QString &coluna : ColunasIgnoradas)
            colunas << UmaLinha(coluna);
        linhas << QStringLiteral("Colunas ignoradas: ") + colunas.join(QStringLiteral(", "));
    }
    if (!Avisos.isEmpty()) {
        linhas << QStringLiteral("Trechos ignorados:");
        // Only the first MaxExemplos notices are shown, with no count and no "…".
        for (const QString &aviso : Avisos.mid(0, MaxExemplos))
            linhas << QStringLiteral("    ") + UmaLinha(aviso);
    }
    return linhas;
}
