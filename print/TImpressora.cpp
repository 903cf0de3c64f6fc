// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TImpressora.h"

#include <QDir>
#include <QPrinterInfo>

TImpressora &TImpressora::Instancia()
{
    // A function-local static: it is built on the first call and shared by every caller for the
    // rest of the process.
    static TImpressora instancia;
    return instancia;
}

TDispositivoQt &TImpressora::Dispositivo()
{
    // The device is built over m_printer on the first request and reused afterwards, so the setup
    // and the engine work on one device.
    if (!m_dispositivo)
        m_dispositivo = std::make_unique<TDispositivoQt>(m_printer);
    return *m_dispositivo;
}

QString TImpressora::Destino() const
{
    // A chosen output file takes precedence over any printer name.
    if (!m_printer.outputFileName().isEmpty())
        return QStringLiteral("o arquivo PDF %1").arg(QDir::toNativeSeparators(m_printer.outputFileName()));
    QString nome = m_printer.printerName();
    // A printer name the system no longer knows falls back to the default printer, as does an
    // empty name.
    if (nome.isEmpty() || QPrinterInfo::printerInfo(nome).isNull())
        nome = QPrinterInfo::defaultPrinterName();
    return nome.isEmpty() ? QStringLiteral("nenhuma impressora (não há impressora instalada)")
                          : QStringLiteral("a impressora %1").arg(nome);
}
