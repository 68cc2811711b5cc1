/*
 * Checks window search, message sending and the station's lock-down against a real window and the
 * real registry. The search and send cases create a window of the test's own, act on it through
 * the portable functions and destroy it again. The lock-down case instead installs a double, so
 * that the desktop's taskbar is left alone while the registry write is real. Ventanas() hands
 * these cases to the runner, with one search case per table row.
 */
#include "CasosWindows.h"

#include "platform/lockdown/mdlAPI.h"
#include "platform/registrystore/TextoAncho.h"
#include "platform/windows/FuncionesVentana.h"
#include "tests/platform/registry/CasosAlmacen.h"

#include <windows.h>

using namespace FuncionesVentana;

namespace CasosWindows
{
namespace
{

constexpr UINT kMensaje = WM_USER + 7;
UINT gRecibido = 0;

LRESULT CALLBACK Procedimiento(HWND v, UINT m, WPARAM w, LPARAM l)
{
    if (m == kMensaje) {
        gRecibido = m;
        // The answer is built from both parameters, so a sender that gets 40 + 2 = 42 back knows
        // that each arrived and that the result came through.
        return LRESULT(w) + l;
    }
    return DefWindowProcW(v, m, w, l);
}

// A top-level window of the test's own, titled with letters that the ANSI
// code page would garble.
HWND Crear()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = Procedimiento;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"VeltoPruebaVentana";
    // The class stays registered after its window is destroyed, so later calls fail here; the
    // result is ignored because the first registration still serves.
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"Caja Pe\u00f1a \u20ac", WS_OVERLAPPEDWINDOW, 0, 0,
                           100, 100, nullptr, nullptr, wc.hInstance, nullptr);
}

struct Busqueda {
    const char *nombre;
    const char *clase;
    const char *titulo;
    bool encontrada;
};

// The rows fix the matching rules: the class ignores case, a null title matches any, and a title
// must match whole, so "Caja" does not find "Caja Peña €".
const Busqueda kBusquedas[] = {
    {"clase y título", "VeltoPruebaVentana", "Caja Peña €", true},
    {"clase, cualquier título", "VeltoPruebaVentana", nullptr, true},
    {"clase en otras mayúsculas", "veltopruebaventana", nullptr, true},
    {"título sin acentos no es el mismo", "VeltoPruebaVentana", "Caja Pena EUR", false},
    {"otro título", "VeltoPruebaVentana", "Caja", false},
    {"otra clase", "Shell_TrayWnd_No", nullptr, false},
};

void Buscar(Fallos &f, int fila)
{
    const Busqueda &b = kBusquedas[fila];
    const HWND propia = Crear();
    if (!COMPROBAR(f, propia != nullptr))
        return;
    const Ventana v = BuscarVentana(b.clase, b.titulo);
    // A hit must be the very window just created, not merely some window; a miss must be
    // VentanaNula.
    COMPROBAR(f, b.encontrada ? v == Ventana(propia) : v == VentanaNula);
    DestroyWindow(propia);
}

void Enviar(Fallos &f, int)
{
    const HWND propia = Crear();
    if (!COMPROBAR(f, propia != nullptr))
        return;
    gRecibido = 0;
    // Sending to no window must give 0 and must not reach the procedure, which would have set
    // gRecibido.
    COMPROBAR(f, EnviarMensaje(VentanaNula, kMensaje, 40, 2) == 0);
    COMPROBAR(f, gRecibido == 0);
    const Ventana v = BuscarVentana("VeltoPruebaVentana", nullptr);
    COMPROBAR(f, EnviarMensaje(v, kMensaje, 40, 2) == 42); // handled before it returns
    COMPROBAR(f, gRecibido == kMensaje);
    DestroyWindow(propia);
    COMPROBAR(f, BuscarVentana("VeltoPruebaVentana", nullptr) == VentanaNula);
}

// Records the calls instead of reaching the shell's windows.
struct Barra : PruebaVentanas::Doble {
    std::string clase;
    std::uint32_t mensaje = 0;
    FuncionesVentana::Ventana BuscarVentana(const char *c, const char *) override
    {
        clase = c;
        return 0x4242;
    }
    std::intptr_t EnviarMensaje(FuncionesVentana::Ventana v, std::uint32_t m, std::uintptr_t,
                                std::intptr_t) override
    {
        // The message counts only when it goes to the handle the search gave out; sent anywhere
        // else it leaves 0 and the case's check fails.
        mensaje = v == 0x4242 ? m : 0;
        return 0;
    }
};

void Bloqueo(Fallos &f, int)
{
    // The task manager switch is written where the system looks for it, as a
    // DWORD, the key made when missing.
    Barra barra;
    PruebaVentanas::Instalar(&barra);
    BloquearEquipo();
    // The double is a local that is installed by pointer, so it is taken out before the function
    // ends.
    PruebaVentanas::Instalar(nullptr);
    COMPROBAR(f, barra.clase == "Shell_TrayWnd");
    COMPROBAR(f, barra.mensaje == FuncionesVentana::WmDestroy);
    DWORD valor = 0, tipo = 0, tamano = sizeof valor;
    // RRF_RT_ANY lets a value of any type through, so that the type gets a check of its own below.
    COMPROBAR(f,
              RegGetValueW(HKEY_CURRENT_USER, TextoAncho(CasosAlmacen::ClavePoliticas).c_str(),
                           L"DisableTaskMgr", RRF_RT_ANY, &tipo, &valor, &tamano) == ERROR_SUCCESS);
    COMPROBAR(f, tipo == REG_DWORD && valor == 1);
}

} // namespace

std::vector<Caso> Ventanas()
{
    std::vector<Caso> casos = {{"mensaje enviado", Enviar}, {"bloqueo del equipo", Bloqueo}};
    for (int i = 0; i < int(std::size(kBusquedas)); ++i)
        casos.push_back({std::string("buscar: ") + kBusquedas[i].nombre, Buscar, i});
    return casos;
}

} // namespace CasosWindows
