// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageRanges>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <vector>

// What the printer setup chose for a print job, beyond the drawing itself:
// copies, pages, their order, paper, sides, and the printer's own options.
// Read once from the printer; spooled to CUPS as `lp` arguments, or applied
// by this program to a PDF file, so that no choice shown is dropped.
class TOpcoesImpressao
{
public:
    enum class TConjunto { Todas, Impares, Pares };

    QString Impressora;
    QString Titulo;
    QString Papel; // the page size's key, e.g. "A4"
    bool Paisagem = false;
    int Copias = 1;
    bool Agrupadas = false; // each copy whole before the next
    QPrinter::DuplexMode Duplex = QPrinter::DuplexNone;
    QPageRanges Paginas; // empty: every page
    TConjunto Conjunto = TConjunto::Todas;
    bool OrdemInversa = false; // last page first
    // The printer's own options chosen in the setup ("key=value"), less
    // those above.
    QStringList OutrasCups;

    static TOpcoesImpressao DaImpressora(const QPrinter &impressora);

    // The arguments of `lp` that print `arquivo` with these options.
    QStringList ArgumentosLp(const QString &arquivo) const;
    // The pages (from 1) of a `total`-page document to output, in order,
    // copies included.
    std::vector<int> Sequencia(int total) const;
    // Every page once, in order.
    bool DocumentoInteiro() const;

    // Qt keeps the page set and the printer's own options only among its
    // CUPS options, as "key", "value" pairs; this is the one place that
    // reads them.
    static QStringList OpcoesCupsDoQt(const QPrinter &impressora);
    // The same pairs, parsed into these options.
    void AplicaOpcoesCups(const QStringList &pares);
};
