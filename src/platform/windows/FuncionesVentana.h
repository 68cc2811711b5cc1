#pragma once

#include <cstdint>

// The two window functions of the platform's user interface that the station
// uses, with their Windows meaning: FindWindow and SendMessage. The Windows
// form (FuncionesVentanaWin.cpp) calls their W forms, texts in UTF-16;
// handles carry the platform's values.
//
// Elsewhere there is no window of the Windows shell: every lookup gives the
// null handle and a message sent goes to no window.
namespace FuncionesVentana
{

using Ventana = std::uintptr_t;
inline constexpr Ventana VentanaNula = 0;
inline constexpr std::uint32_t WmDestroy = 2;

// The top-level window of the class `clase` whose title is `nombre`; a null
// `nombre` matches any title.
Ventana BuscarVentana(const char *clase, const char *nombre);

// Sends the message and returns when the window's procedure has handled it.
std::intptr_t EnviarMensaje(Ventana ventana, std::uint32_t mensaje, std::uintptr_t wParam,
                            std::intptr_t lParam);

} // namespace FuncionesVentana

// Test seam: an installed double answers both calls in place of the platform.
namespace PruebaVentanas
{
class Doble
{
public:
    virtual ~Doble() = default;
    virtual FuncionesVentana::Ventana BuscarVentana(const char *clase, const char *nombre) = 0;
    virtual std::intptr_t EnviarMensaje(FuncionesVentana::Ventana ventana, std::uint32_t mensaje,
                                        std::uintptr_t wParam, std::intptr_t lParam) = 0;
};

// Null puts the platform's functions back. The double is not owned.
void Instalar(Doble *doble);
// The double in place, or null.
Doble *Instalado();
} // namespace PruebaVentanas
