// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageLayout>
#include <QPageRanges>
#include <QPrinter>
#include <QString>

// The choices of the printer setup as the printer holds them: printer or
// PDF file, paper, orientation, copies, pages and their order. Qt's print
// dialog resets some of them on the printer while it is being built; the
// setup puts them back so that it opens on the choice in force, and so that
// Cancel changes nothing.
class TEstadoImpressora
{
public:
    static TEstadoImpressora Captura(const QPrinter &impressora);
    void Aplica(QPrinter &impressora) const;
    // The paper and orientation alone.
    void AplicaPapel(QPrinter &impressora) const;

    // Keeps the destination (printer or PDF file), paper and orientation in
    // the settings for the next runs.
    void Lembra() const;
    // Puts the kept choice back on `impressora`; false when none was kept.
    static bool Restaura(QPrinter &impressora);

    bool ParaArquivo() const { return m_formato == QPrinter::PdfFormat; }
    const QString &Arquivo() const { return m_arquivo; }
    const QString &NomeImpressora() const { return m_nomeImpressora; }

private:
    QPrinter::OutputFormat m_formato = QPrinter::NativeFormat;
    QString m_arquivo;
    QString m_nomeImpressora;
    QPageLayout m_papel;
    int m_copias = 1;
    bool m_agrupadas = false;
    QPrinter::PageOrder m_ordem = QPrinter::FirstPageFirst;
    QPrinter::PrintRange m_intervalo = QPrinter::AllPages;
    QPageRanges m_paginas;
    QPrinter::DuplexMode m_duplex = QPrinter::DuplexNone;
    QPrinter::ColorMode m_cor = QPrinter::Color;
};
