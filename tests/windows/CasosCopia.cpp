#include "CasosWindows.h"

#include "platform/process/CopiaEnEjecucion.h"
#include "platform/registrystore/TextoAncho.h"

#include <windows.h>

namespace CasosWindows
{

std::wstring gPrograma;

namespace
{

const wchar_t *kListo = L"Local\\VeltoPruebaListo";

// A second copy of the runner; *proceso is left open for the caller.
bool Arrancar(const std::string &argumentos, DWORD banderas, PROCESS_INFORMATION *proceso)
{
    std::wstring linea = L"\"" + gPrograma + L"\" " + TextoAncho(argumentos);
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    return CreateProcessW(gPrograma.c_str(), linea.data(), nullptr, nullptr, FALSE, banderas,
                          nullptr, nullptr, &si, proceso);
}

// The exit status of a second copy that asks about `nombre`.
int Preguntar(const std::string &nombre)
{
    return SegundaCopia("copia " + nombre);
}

void LaQueLoTieneLoConserva(Fallos &f, int)
{
    COMPROBAR(f, !OtraCopiaEnEjecucion("velto-prueba"));
    COMPROBAR(f, !OtraCopiaEnEjecucion("velto-prueba")); // asked again: still ours
    // In the namespace every session of the workstation shares.
    HANDLE global = OpenMutexW(SYNCHRONIZE, FALSE, L"Global\\velto-prueba.copia");
    COMPROBAR(f, global != nullptr);
    if (global)
        CloseHandle(global);
    COMPROBAR(f, Preguntar("velto-prueba") == 1);
    COMPROBAR(f, Preguntar("velto-otra") == 0);
    COMPROBAR(f, Preguntar("velto\\barra") == 0); // a backslash is no namespace
}

void MatadaNoBloquea(Fallos &f, int)
{
    HANDLE listo = CreateEventW(nullptr, TRUE, FALSE, kListo);
    PROCESS_INFORMATION p = {};
    if (!COMPROBAR(f, Arrancar("retener velto-matada", 0, &p)))
        return;
    COMPROBAR(f, WaitForSingleObject(listo, 30000) == WAIT_OBJECT_0);
    COMPROBAR(f, OtraCopiaEnEjecucion("velto-matada"));
    // Killed without a chance to clean up: the next copy starts all the same.
    TerminateProcess(p.hProcess, 9);
    WaitForSingleObject(p.hProcess, 30000);
    CloseHandle(p.hProcess);
    CloseHandle(p.hThread);
    CloseHandle(listo);
    COMPROBAR(f, Preguntar("velto-matada") == 0);
}

} // namespace

int SegundaCopia(const std::string &argumentos, unsigned long banderas)
{
    PROCESS_INFORMATION p = {};
    if (!Arrancar(argumentos, banderas, &p))
        return -1;
    DWORD estado = DWORD(-1);
    if (WaitForSingleObject(p.hProcess, 30000) == WAIT_OBJECT_0)
        GetExitCodeProcess(p.hProcess, &estado);
    CloseHandle(p.hProcess);
    CloseHandle(p.hThread);
    return int(estado);
}

int ComoSegundaCopia(const std::string &modo, const std::string &nombre)
{
    const bool otra = OtraCopiaEnEjecucion(nombre);
    if (modo == "retener") {
        SetEvent(OpenEventW(EVENT_MODIFY_STATE, FALSE, kListo));
        Sleep(INFINITE);
    }
    return otra ? 1 : 0;
}

std::vector<Caso> Copia()
{
    return {{"la copia que lo tiene lo conserva", LaQueLoTieneLoConserva},
            {"una copia matada no bloquea", MatadaNoBloquea}};
}

} // namespace CasosWindows
