#pragma once

#include <QPrinter>

// The process's single printer: the printer setup and the print engine share it.
class TImpressora
{
public:
    static TImpressora &Instancia();
    QPrinter &Printer() { return m_printer; }

private:
    TImpressora() = default;
    QPrinter m_printer;
};
