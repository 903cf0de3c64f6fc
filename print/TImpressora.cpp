#include "print/TImpressora.h"

TImpressora &TImpressora::Instancia()
{
    static TImpressora instancia;
    return instancia;
}
