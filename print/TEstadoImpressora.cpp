// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TEstadoImpressora.h"

#include "settings/TConfiguracaoImpressora.h"

TEstadoImpressora TEstadoImpressora::Captura(const QPrinter &impressora)
{
    // Every choice that Aplica puts back is captured here.
    TEstadoImpressora e;
    e.m_formato = impressora.outputFormat();
    e.m_arquivo = impressora.outputFileName();
    e.m_nomeImpressora = impressora.printerName();
    e.m_papel = impressora.pageLayout();
    e.m_copias = impressora.copyCount();
    e.m_agrupadas = impressora.collateCopies();
    e.m_ordem = impressora.pageOrder();
    e.m_intervalo = impressora.printRange();
    e.m_paginas = impressora.pageRanges();
    e.m_duplex = impressora.duplex();
    e.m_cor = impressora.colorMode();
    return e;
}

void TEstadoImpressora::Aplica(QPrinter &impressora) const
{
    // The destination first: choosing a printer rebuilds the print engine.
    if (m_formato == QPrinter::PdfFormat) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(m_arquivo);
    } else {
        impressora.setOutputFormat(QPrinter::NativeFormat);
        impressora.setPrinterName(m_nomeImpressora);
        // Clearing the file name makes the printer the destination, which TDispositivoQt tests by
        // an empty output file name.
        impressora.setOutputFileName(QString());
    }
    // The paper and the rest are set after the destination, so rebuilding the engine cannot undo
    // them.
    impressora.setPageLayout(m_papel);
    impressora.setCopyCount(m_copias);
    impressora.setCollateCopies(m_agrupadas);
    impressora.setPageOrder(m_ordem);
    impressora.setPrintRange(m_intervalo);
    impressora.setPageRanges(m_paginas);
    impressora.setDuplex(m_duplex);
    impressora.setColorMode(m_cor);
}

void TEstadoImpressora::AplicaPapel(QPrinter &impressora) const
{
    impressora.setPageLayout(m_papel);
}

void TEstadoImpressora::Lembra() const
{
    TConfiguracaoImpressora c;
    c.ParaArquivo = ParaArquivo();
    c.Arquivo = m_arquivo;
    c.Impressora = m_nomeImpressora;
    // The size is kept in millimetres without orientation, which is kept separately as Paisagem.
    const QSizeF papel = m_papel.pageSize().size(QPageSize::Millimeter);
    c.LarguraMm = papel.width();
    c.AlturaMm = papel.height();
    c.Paisagem = m_papel.orientation() == QPageLayout::Landscape;
    c.Grava();
}

bool TEstadoImpressora::Restaura(QPrinter &impressora)
{
    const auto c = TConfiguracaoImpressora::Le();
    if (!c)
        return false;
    if (c->ParaArquivo) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(c->Arquivo);
    } else {
        impressora.setOutputFormat(QPrinter::NativeFormat);
        // An empty stored name keeps whatever printer `impressora` already had.
        if (!c->Impressora.isEmpty())
            impressora.setPrinterName(c->Impressora);
        impressora.setOutputFileName(QString());
    }
    // A width of zero or less means no size was kept, so the current page size stays.
    if (c->LarguraMm > 0)
        impressora.setPageSize(QPageSize(QSizeF(c->LarguraMm, c->AlturaMm), QPageSize::Millimeter));
    // The orientation is applied after the size, over the sheet just chosen.
    impressora.setPageOrientation(c->Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
    return true;
}
