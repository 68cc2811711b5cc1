#include "CasosWindows.h"

#include "platform/process/PeticionFin.h"
#include "platform/windows/FuncionesVentana.h"

#include <atomic>
#include <windows.h>

namespace CasosWindows
{
namespace
{

std::atomic<int> gAvisos = 0;
HANDLE gAvisado = nullptr;

void Avisar()
{
    ++gAvisos;
    SetEvent(gAvisado);
}

void Escuchar(Fallos &f)
{
    if (!gAvisado)
        gAvisado = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    COMPROBAR(f, PeticionFin::Escuchar(Avisar));
    gAvisos = 0;
}

void FinDeSesion(Fallos &f, int)
{
    Escuchar(f);
    using namespace FuncionesVentana;
    const Ventana v = BuscarVentana(PeticionFin::ClaseVentana, nullptr);
    if (!COMPROBAR(f, v != VentanaNula))
        return;
    // Asked first: the station lets the session end, and does not end yet.
    COMPROBAR(f, EnviarMensaje(v, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF) == TRUE);
    COMPROBAR(f, gAvisos == 0);
    // Another program refused: the session goes on, and so does the station.
    EnviarMensaje(v, WM_ENDSESSION, FALSE, 0);
    COMPROBAR(f, gAvisos == 0);
    EnviarMensaje(v, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    COMPROBAR(f, gAvisos == 1);
}

void CtrlC(Fallos &f, int)
{
    // In a console of its own: the test's driver may have given it none.
    COMPROBAR(f, SegundaCopia("consola", CREATE_NEW_CONSOLE) == 7);
}

} // namespace

int ComoConsola()
{
    PeticionFin::Escuchar([] { ExitProcess(7); });
    // The console runs the handler on a thread of its own.
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    Sleep(10000);
    return 3;
}

std::vector<Caso> Fin()
{
    return {{"fin de la sesión", FinDeSesion}, {"Ctrl+C en la consola", CtrlC}};
}

} // namespace CasosWindows
