#include "print/TImpressora.h"

TImpressora &TImpressora::Instancia()
{
    static TImpressora instancia;
    return instancia;
}

TDispositivoImpressao &TImpressora::Dispositivo()
{
    if (!m_dispositivo)
        m_dispositivo = std::make_unique<TDispositivoQt>(m_printer);
    return *m_dispositivo;
}
