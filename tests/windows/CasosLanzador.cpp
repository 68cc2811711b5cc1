#include "CasosWindows.h"

#include "platform/registrystore/TextoAncho.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <windows.h>

// The station's launcher (package/windows/lanzador.cpp) runs the runner in
// its "contar" form instead of the station: each start appends the
// settings it got to a file, and the three starts end in the three ways a
// station ends (Salir, an error, a crash).
namespace CasosWindows
{
namespace
{

std::wstring Carpeta()
{
    return gPrograma.substr(0, gPrograma.rfind(L'\\') + 1);
}

std::string Cuenta()
{
    char carpeta[MAX_PATH];
    GetTempPathA(MAX_PATH, carpeta);
    return std::string(carpeta) + "velto-cuenta.txt";
}

std::string Leer(const std::string &ruta)
{
    std::ifstream archivo(ruta, std::ios::binary);
    std::ostringstream texto;
    texto << archivo.rdbuf();
    return texto.str();
}

// Runs the launcher with these options and gives its exit status.
int Lanzador(const std::wstring &opciones, PROCESS_INFORMATION *dejar = nullptr)
{
    const std::wstring ruta = Carpeta() + L"veltoep-lanzador.exe";
    std::wstring linea = L"\"" + ruta + L"\" --orden \"\\\"" + gPrograma + L"\\\" contar " +
                         TextoAncho(Cuenta()) + L"\" " + opciones;
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION p = {};
    if (!CreateProcessW(ruta.c_str(), linea.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &si, &p))
        return -1;
    if (dejar) {
        *dejar = p;
        return 0;
    }
    DWORD estado = DWORD(-1);
    if (WaitForSingleObject(p.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(p.hProcess, &estado);
    CloseHandle(p.hProcess);
    CloseHandle(p.hThread);
    return int(estado);
}

void VuelveTrasCadaFin(Fallos &f, int)
{
    DeleteFileA(Cuenta().c_str());
    COMPROBAR(f, Lanzador(L"--espera 10 --veces 4") == 0);
    // Salir, an error and a crash each brought the station back.
    COMPROBAR(f, Leer(Cuenta()) == "1 1 30\n2 1 30\n3 1 30\n4 1 30\n");
}

void UnoPorSesion(Fallos &f, int)
{
    DeleteFileA(Cuenta().c_str());
    PROCESS_INFORMATION primero = {};
    if (!COMPROBAR(f, Lanzador(L"--espera 60000 --veces 2", &primero) == 0))
        return;
    // The first one is waiting to start the station again.
    for (int i = 0; i < 600 && Leer(Cuenta()).empty(); ++i)
        Sleep(50);
    COMPROBAR(f, Lanzador(L"--espera 10 --veces 1") == 1);
    COMPROBAR(f, Leer(Cuenta()) == "1 1 30\n");
    TerminateProcess(primero.hProcess, 0);
    WaitForSingleObject(primero.hProcess, 30000);
    CloseHandle(primero.hProcess);
    CloseHandle(primero.hThread);
}

} // namespace

int ComoEstacion(const std::string &cuenta)
{
    const std::string antes = Leer(cuenta);
    const int vez = int(std::count(antes.begin(), antes.end(), '\n')) + 1;
    char kiosco[8] = {};
    char cierre[8] = {};
    GetEnvironmentVariableA("VELTOEP_KIOSCO", kiosco, sizeof kiosco);
    GetEnvironmentVariableA("VELTOEP_CIERRE_ERROR", cierre, sizeof cierre);
    std::ofstream(cuenta, std::ios::app | std::ios::binary)
        << vez << ' ' << kiosco << ' ' << cierre << '\n';
    if (vez % 3 == 0)
        TerminateProcess(GetCurrentProcess(), EXCEPTION_ACCESS_VIOLATION);
    return vez % 3 == 1 ? 0 : 1;
}

std::vector<Caso> Lanzador()
{
    return {{"el lanzador vuelve a iniciarla tras cada fin", VuelveTrasCadaFin},
            {"un lanzador por sesión", UnoPorSesion}};
}

} // namespace CasosWindows
