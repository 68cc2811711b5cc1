/*
 * Passes window searches and messages to an installed double; without one, no window is found and
 * each message answers 0.
 */
#include "windowfunctions/FuncionesVentana.h"

namespace
{
PruebaVentanas::Doble *gDoble = nullptr;
}

namespace PruebaVentanas
{
// The double is not owned: it must live until another call replaces it or nullptr takes it out.
void Instalar(Doble *doble)
{
    gDoble = doble;
}
} // namespace PruebaVentanas

namespace FuncionesVentana
{

Ventana BuscarVentana(const char *clase, const char *nombre)
{
    if (gDoble)
        return gDoble->BuscarVentana(clase, nombre);
    return VentanaNula;
}

std::intptr_t EnviarMensaje(Ventana ventana, std::uint32_t mensaje, std::uintptr_t wParam,
                            std::intptr_t lParam)
{
    if (gDoble)
        return gDoble->EnviarMensaje(ventana, mensaje, wParam, lParam);
    return 0;
}

} // namespace FuncionesVentana
