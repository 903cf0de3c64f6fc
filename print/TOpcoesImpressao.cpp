// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TOpcoesImpressao.h"

#include <QPageLayout>
#include <QPrintEngine>

#include <algorithm>

namespace {
// Qt's print engine property with the CUPS options chosen in its print
// dialog (a QStringList of key, value, key, value ...).
constexpr auto PropriedadeOpcoesCups = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Options this class passes in its own form: taken out of the rest.
bool Propria(const QString &chave)
{
    // These keys are carried by this class's own fields. AplicaOpcoesCups keeps them out of
    // OutrasCups so that ArgumentosLp never passes them twice.
    static const QStringList proprias{
        QStringLiteral("page-set"), QStringLiteral("page-ranges"), QStringLiteral("outputorder"),
        QStringLiteral("copies"),   QStringLiteral("collate"),     QStringLiteral("media"),
        QStringLiteral("sides"),    QStringLiteral("landscape"),   QStringLiteral("orientation-requested")};
    // The match is exact and case-sensitive.
    return proprias.contains(chave);
}
} // namespace

QStringList TOpcoesImpressao::OpcoesCupsDoQt(const QPrinter &impressora)
{
    // printEngine is a non-const member, hence the cast. With no engine the result is an empty
    // list, which AplicaOpcoesCups treats as no options.
    QPrintEngine *motor = const_cast<QPrinter &>(impressora).printEngine();
    return motor ? motor->property(PropriedadeOpcoesCups).toStringList() : QStringList();
}

void TOpcoesImpressao::AplicaOpcoesCups(const QStringList &pares)
{
    // The list is read two items at a time; a final key with no value is ignored.
    for (qsizetype i = 0; i + 1 < pares.size(); i += 2) {
        const QString &chave = pares.at(i);
        const QString &valor = pares.at(i + 1);
        if (chave == QLatin1String("page-set")) {
            // Any value other than "odd" or "even" means every page.
            Conjunto = valor == QLatin1String("odd")    ? TConjunto::Impares
                       : valor == QLatin1String("even") ? TConjunto::Pares
                                                        : TConjunto::Todas;
        } else if (chave == QLatin1String("page-ranges")) {
            // Ranges already taken from the dialog win. The CUPS value only fills an empty
            // selection, which is why DaImpressora sets Paginas before calling this.
            if (Paginas.isEmpty())
                Paginas = QPageRanges::fromString(valor);
        } else if (!Propria(chave)) {
            // For example, the pair "ColorModel", "Gray" is kept as "ColorModel=Gray", while
            // "copies", "2" is dropped because Propria claims it.
            OutrasCups << chave + u'=' + valor;
        }
    }
}

TOpcoesImpressao TOpcoesImpressao::DaImpressora(const QPrinter &impressora)
{
    TOpcoesImpressao o;
    o.Impressora = impressora.printerName();
    o.Titulo = impressora.docName();
    const QPageLayout papel = impressora.pageLayout();
    o.Papel = papel.pageSize().key();
    o.Paisagem = papel.orientation() == QPageLayout::Landscape;
    // A copy count below 1 is taken as 1.
    o.Copias = std::max(1, impressora.copyCount());
    o.Agrupadas = impressora.collateCopies();
    o.Duplex = impressora.duplex();
    if (impressora.printRange() == QPrinter::PageRange) {
        o.Paginas = impressora.pageRanges();
        // If Qt gives no ranges but does give a start page, the range runs from it to the larger
        // of the two pages; for example, from 3 and to 0 gives 3-3.
        if (o.Paginas.isEmpty() && impressora.fromPage() > 0)
            o.Paginas.addRange(impressora.fromPage(), std::max(impressora.fromPage(), impressora.toPage()));
    }
    o.OrdemInversa = impressora.pageOrder() == QPrinter::LastPageFirst;
    // This must run after Paginas is set from the dialog, so the page-range rule in
    // AplicaOpcoesCups sees the dialog's choice.
    o.AplicaOpcoesCups(OpcoesCupsDoQt(impressora));
    return o;
}

QStringList TOpcoesImpressao::ArgumentosLp(const QString &arquivo) const
{
    // The printer is passed with -d and the job title with -t, even when either one is empty.
    QStringList a{QStringLiteral("-d"), Impressora, QStringLiteral("-t"), Titulo};
    const auto opcao = [&a](const QString &texto) { a << QStringLiteral("-o") << texto; };
    if (!Papel.isEmpty())
        opcao(QStringLiteral("media=") + Papel);
    if (Paisagem)
        opcao(QStringLiteral("landscape"));
    // The copy count and the collate option are sent only for more than one copy.
    if (Copias > 1) {
        a << QStringLiteral("-n") << QString::number(Copias);
        opcao(Agrupadas ? QStringLiteral("collate=true") : QStringLiteral("collate=false"));
    }
    // DuplexAuto is sent as long-edge two-sided printing.
    if (Duplex == QPrinter::DuplexLongSide || Duplex == QPrinter::DuplexAuto)
        opcao(QStringLiteral("sides=two-sided-long-edge"));
    else if (Duplex == QPrinter::DuplexShortSide)
        opcao(QStringLiteral("sides=two-sided-short-edge"));
    if (!Paginas.isEmpty())
        a << QStringLiteral("-P") << Paginas.toString();
    if (Conjunto != TConjunto::Todas)
        opcao(Conjunto == TConjunto::Impares ? QStringLiteral("page-set=odd") : QStringLiteral("page-set=even"));
    if (OrdemInversa)
        opcao(QStringLiteral("outputorder=reverse"));
    for (const QString &outra : OutrasCups)
        opcao(outra);
    // "--" ends lp's options, so a file name starting with "-" is still read as the file.
    a << QStringLiteral("--") << arquivo;
    return a;
}

bool TOpcoesImpressao::DocumentoInteiro() const
{
    // A Copias of 0 counts as one copy here, as it does in Sequencia.
    return Copias <= 1 && Paginas.isEmpty() && Conjunto == TConjunto::Todas && !OrdemInversa;
}

std::vector<int> TOpcoesImpressao::Sequencia(int total) const
{
    std::vector<int> escolhidas;
    int ordem = 0; // the page set counts the chosen pages, as CUPS does
    for (int p = 1; p <= total; ++p) {
        if (!Paginas.isEmpty() && !Paginas.contains(p))
            continue;
        ++ordem;
        // The odd/even test counts only the chosen pages. For example, with total 6, Paginas 2-5
        // and Impares, pages 2, 3, 4 and 5 get ordem 1 to 4, and ordem 1 and 3 keep pages 2 and 4.
        if ((Conjunto == TConjunto::Impares && ordem % 2 == 0) || (Conjunto == TConjunto::Pares && ordem % 2 == 1))
            continue;
        escolhidas.push_back(p);
    }
    // The order is reversed before copies are made, so every copy runs backwards.
    if (OrdemInversa)
        std::reverse(escolhidas.begin(), escolhidas.end());
    std::vector<int> sequencia;
    const int copias = std::max(1, Copias);
    sequencia.reserve(escolhidas.size() * size_t(copias));
    // With two pages and two copies, collated output is 1,2,1,2 and uncollated output is 1,1,2,2.
    if (Agrupadas) {
        for (int c = 0; c < copias; ++c)
            sequencia.insert(sequencia.end(), escolhidas.begin(), escolhidas.end());
    } else {
        for (int p : escolhidas)
            sequencia.insert(sequencia.end(), size_t(copias), p);
    }
    return sequencia;
}
