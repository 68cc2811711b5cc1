#include "platform/windows/FuncionesVentana.h"

// The test seam, the same for every form of the window functions.
namespace PruebaVentanas
{
namespace
{
Doble *gDoble = nullptr;
}

void Instalar(Doble *doble)
{
    gDoble = doble;
}

Doble *Instalado()
{
    return gDoble;
}
} // namespace PruebaVentanas
