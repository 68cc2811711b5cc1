/*
 * Hands both calls to the installed double, looked up anew on each call, and otherwise answers
 * with a null handle or 0.
 */
#include "platform/windows/FuncionesVentana.h"

namespace FuncionesVentana
{

Ventana BuscarVentana(const char *clase, const char *nombre)
{
    if (auto *doble = PruebaVentanas::Instalado())
        return doble->BuscarVentana(clase, nombre);
    return VentanaNula;
}

std::intptr_t EnviarMensaje(Ventana ventana, std::uint32_t mensaje, std::uintptr_t wParam,
                            std::intptr_t lParam)
{
    if (auto *doble = PruebaVentanas::Instalado())
        return doble->EnviarMensaje(ventana, mensaje, wParam, lParam);
    return 0;
}

} // namespace FuncionesVentana
