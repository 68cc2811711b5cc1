#include "platform/windows/FuncionesVentana.h"

#include "platform/registrystore/TextoAncho.h"

#include <optional>
#include <windows.h>

// The window functions of the system itself, through their W forms: class
// names and titles are UTF-8 here and UTF-16 there.
namespace
{
// A null text stays null: FindWindow takes it as "any".
std::optional<std::wstring> Ancho(const char *utf8)
{
    if (!utf8)
        return std::nullopt;
    return TextoAncho(utf8);
}
} // namespace

namespace FuncionesVentana
{

Ventana BuscarVentana(const char *clase, const char *nombre)
{
    if (auto *doble = PruebaVentanas::Instalado())
        return doble->BuscarVentana(clase, nombre);
    const auto c = Ancho(clase), n = Ancho(nombre);
    return reinterpret_cast<Ventana>(
        FindWindowW(c ? c->c_str() : nullptr, n ? n->c_str() : nullptr));
}

std::intptr_t EnviarMensaje(Ventana ventana, std::uint32_t mensaje, std::uintptr_t wParam,
                            std::intptr_t lParam)
{
    if (auto *doble = PruebaVentanas::Instalado())
        return doble->EnviarMensaje(ventana, mensaje, wParam, lParam);
    // The null handle goes to no window (SendMessage would fail on it too).
    if (ventana == VentanaNula)
        return 0;
    return SendMessageW(reinterpret_cast<HWND>(ventana), mensaje, wParam, lParam);
}

} // namespace FuncionesVentana
