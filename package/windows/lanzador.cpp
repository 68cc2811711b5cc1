// veltoep-lanzador.exe, what the logon starts on a Windows station (the Run
// key the installer writes): it starts veltoep.exe from its own folder and,
// whatever way the station ends (Salir, an error it cannot handle, a crash),
// starts it again five seconds later, never giving up, as the kiosk
// session's unit does on Linux. The station runs with the unit's settings:
// VELTOEP_KIOSCO=1, and VELTOEP_CIERRE_ERROR=30 so an error's box closes
// itself and the station comes back once the cause is gone. One launcher per
// session; a second one ends at once with status 1. Each end of the station
// is a line in the error log (base/Bitacora.h).
//   veltoep-lanzador [--orden LINE] [--espera MS] [--veces N]
// LINE is the command line to run (the station by default), MS the wait
// before a restart, N the number of starts after which it ends (0: never).
#include "base/Bitacora.h"

#include <cwchar>
#include <string>
#include <windows.h>

namespace
{

constexpr DWORD kEsperaPredeterminada = 5000;
constexpr int kSinFin = 0;
constexpr int kOtroLanzador = 1;

std::wstring Estacion()
{
    wchar_t ruta[MAX_PATH];
    const DWORD largo = GetModuleFileNameW(nullptr, ruta, MAX_PATH);
    std::wstring carpeta(ruta, largo);
    carpeta.resize(carpeta.rfind(L'\\') + 1);
    return L"\"" + carpeta + L"veltoep.exe\"";
}

// Starts the line and waits for it to end; its exit status, or the error
// that kept it from starting.
std::string Correr(std::wstring linea)
{
    STARTUPINFOW inicio = {};
    inicio.cb = sizeof inicio;
    PROCESS_INFORMATION proceso = {};
    if (!CreateProcessW(nullptr, linea.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &inicio, &proceso))
        return "no arrancó (error " + std::to_string(GetLastError()) + ")";
    WaitForSingleObject(proceso.hProcess, INFINITE);
    DWORD estado = 0;
    GetExitCodeProcess(proceso.hProcess, &estado);
    CloseHandle(proceso.hThread);
    CloseHandle(proceso.hProcess);
    return "terminó con el estado " + std::to_string(estado);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    std::wstring orden = Estacion();
    DWORD espera = kEsperaPredeterminada;
    int veces = kSinFin;
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::wcscmp(argv[i], L"--orden") == 0)
            orden = argv[i + 1];
        else if (std::wcscmp(argv[i], L"--espera") == 0)
            espera = DWORD(std::wcstoul(argv[i + 1], nullptr, 10));
        else if (std::wcscmp(argv[i], L"--veces") == 0)
            veces = int(std::wcstol(argv[i + 1], nullptr, 10));
    }
    LocalFree(argv);

    // Kept until the process ends, with no name clash with the station's.
    CreateMutexW(nullptr, FALSE, L"Local\\VeltoEP-lanzador");
    if (GetLastError() == ERROR_ALREADY_EXISTS)
        return kOtroLanzador;
    SetEnvironmentVariableW(L"VELTOEP_KIOSCO", L"1");
    SetEnvironmentVariableW(L"VELTOEP_CIERRE_ERROR", L"30");
    for (int vez = 1;; ++vez) {
        const std::string fin = Correr(orden);
        if (veces != kSinFin && vez >= veces)
            return 0;
        Bitacora::EscribirLinea("VeltoEP " + fin + "; se inicia otra vez en " +
                                std::to_string(espera / 1000) + " s.");
        Sleep(espera);
    }
}
