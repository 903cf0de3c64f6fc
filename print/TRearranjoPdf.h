// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

// Writes a PDF file made of chosen pages of another, in any order and any
// number of times each: the copies, page range and order chosen for a PDF
// file, which Qt's PDF output does not apply. Poppler's pdfseparate and
// pdfunite do the work; a failure raises EErro and leaves no output.
class TRearranjoPdf
{
public:
    // `paginas` counts from 1.
    static void Rearranja(const QString &origem, const std::vector<int> &paginas, const QString &destino);
};
