// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/TDispositivoQt.h"

#include <QPrinter>
#include <memory>

// The process's single printer: the printer setup and the print engine share it.
class TImpressora
{
public:
    static TImpressora &Instancia();
    QPrinter &Printer() { return m_printer; }
    // Where a report goes now, for the user: "a impressora X" or "o arquivo
    // PDF /caminho"; the system's default printer when none was chosen.
    QString Destino() const;
    // The drawing device over that printer, for the print engine.
    TDispositivoQt &Dispositivo();

private:
    TImpressora() = default;
    QPrinter m_printer{QPrinter::HighResolution};
    std::unique_ptr<TDispositivoQt> m_dispositivo;
};
