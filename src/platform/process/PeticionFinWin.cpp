#include "platform/process/PeticionFin.h"

#include "platform/registrystore/TextoAncho.h"

#include <atomic>
#include <windows.h>

namespace PeticionFin
{
namespace
{
std::atomic<Aviso> gAviso = nullptr;
HWND gVentana = nullptr;

BOOL WINAPI AlEventoConsola(DWORD evento)
{
    const Aviso aviso = gAviso.load();
    if (!aviso)
        return FALSE;
    aviso();
    // For these the system ends the process as soon as the handler returns;
    // waiting here gives the program its orderly end, and its exit ends
    // this thread too. The system's own time-out still applies.
    if (evento == CTRL_CLOSE_EVENT || evento == CTRL_LOGOFF_EVENT || evento == CTRL_SHUTDOWN_EVENT)
        Sleep(INFINITE);
    return TRUE;
}

LRESULT CALLBACK AlMensaje(HWND ventana, UINT mensaje, WPARAM wParam, LPARAM lParam)
{
    if (mensaje == WM_QUERYENDSESSION)
        return TRUE; // nothing here to save or to ask: the session may end
    if (mensaje == WM_ENDSESSION) {
        if (wParam) // FALSE: another program refused, the session goes on
            if (const Aviso aviso = gAviso.load())
                aviso();
        return 0;
    }
    return DefWindowProcW(ventana, mensaje, wParam, lParam);
}

HWND CrearVentana()
{
    const std::wstring clase = TextoAncho(ClaseVentana);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = AlMensaje;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = clase.c_str();
    RegisterClassW(&wc);
    // Top-level but never shown: message-only windows do not hear the
    // session's broadcast.
    return CreateWindowExW(0, clase.c_str(), L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           wc.hInstance, nullptr);
}
} // namespace

bool Escuchar(Aviso aviso)
{
    Aviso ninguno = nullptr;
    if (!gAviso.compare_exchange_strong(ninguno, aviso))
        return gVentana != nullptr;
    SetConsoleCtrlHandler(AlEventoConsola, TRUE);
    gVentana = CrearVentana();
    return gVentana != nullptr;
}
} // namespace PeticionFin
