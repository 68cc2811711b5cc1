#include "CasosWindows.h"

#include "platform/registrystore/TextoAncho.h"

#include <string>
// clang-format off
#include <windows.h>
// clang-format on

// The station's resource section (package/windows/veltoep.rc.in), in this
// runner, which carries the same one, or in the program named by
// gProgramaRecursos. What Windows makes of it is checked on the runner
// itself: the version 6 common controls. (Wine reports every process aware
// of each monitor's DPI, manifest or not, so that part is only read.)
namespace CasosWindows
{

std::wstring gProgramaRecursos;

namespace
{

// The file whose resources are read, loaded as data only.
HMODULE Modulo()
{
    if (gProgramaRecursos.empty())
        return GetModuleHandleW(nullptr);
    return LoadLibraryExW(gProgramaRecursos.c_str(), nullptr,
                          LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
}

std::string Recurso(HMODULE m, const wchar_t *tipo, int id)
{
    HRSRC r = FindResourceW(m, MAKEINTRESOURCEW(id), tipo);
    if (!r)
        return {};
    const auto *datos = static_cast<const char *>(LockResource(LoadResource(m, r)));
    return std::string(datos, SizeofResource(m, r));
}

void Icono(Fallos &f, int)
{
    HMODULE m = Modulo();
    // The group holds the three sizes of the screen's icon.
    const std::string grupo = Recurso(m, MAKEINTRESOURCEW(14), 1); // RT_GROUP_ICON
    if (!COMPROBAR(f, grupo.size() >= 6))
        return;
    COMPROBAR(f, *reinterpret_cast<const WORD *>(grupo.data() + 4) == 3);
    for (int lado : {16, 32, 48}) {
        HANDLE icono = LoadImageW(m, MAKEINTRESOURCEW(1), IMAGE_ICON, lado, lado, 0);
        COMPROBAR(f, icono != nullptr);
        ICONINFO info = {};
        BITMAP mapa = {};
        if (icono && GetIconInfo(static_cast<HICON>(icono), &info) &&
            GetObjectW(info.hbmColor, sizeof mapa, &mapa))
            COMPROBAR(f, mapa.bmWidth == lado && mapa.bmHeight == lado);
        DestroyIcon(static_cast<HICON>(icono));
    }
}

std::wstring Texto(const std::string &bloque, const wchar_t *nombre)
{
    void *valor = nullptr;
    UINT largo = 0;
    const std::wstring ruta = std::wstring(L"\\StringFileInfo\\0c0a04b0\\") + nombre;
    if (!VerQueryValueW(bloque.data(), ruta.c_str(), &valor, &largo))
        return {};
    return static_cast<const wchar_t *>(valor);
}

void Version(Fallos &f, int)
{
    wchar_t propio[MAX_PATH];
    GetModuleFileNameW(nullptr, propio, MAX_PATH);
    const std::wstring archivo = gProgramaRecursos.empty() ? propio : gProgramaRecursos;
    DWORD nada = 0;
    std::string bloque(GetFileVersionInfoSizeW(archivo.c_str(), &nada), '\0');
    if (!COMPROBAR(f, !bloque.empty() && GetFileVersionInfoW(archivo.c_str(), 0,
                                                             DWORD(bloque.size()), bloque.data())))
        return;
    COMPROBAR(f, Texto(bloque, L"ProductName") == L"VeltoEP");
    COMPROBAR(f, Texto(bloque, L"CompanyName") == L"Dorvek");
    COMPROBAR(f, Texto(bloque, L"FileVersion") == TextoAncho(VELTO_VERSION));
    COMPROBAR(f, Texto(bloque, L"OriginalFilename") == L"veltoep.exe");
    VS_FIXEDFILEINFO *fijo = nullptr;
    UINT largo = 0;
    if (COMPROBAR(f,
                  VerQueryValueW(bloque.data(), L"\\", reinterpret_cast<void **>(&fijo), &largo))) {
        const std::string version = VELTO_VERSION;
        const auto punto = version.find('.');
        COMPROBAR(f, HIWORD(fijo->dwFileVersionMS) == std::stoul(version.substr(0, punto)));
        COMPROBAR(f, LOWORD(fijo->dwFileVersionMS) == std::stoul(version.substr(punto + 1)));
        COMPROBAR(f, fijo->dwFileType == VFT_APP);
    }
}

void Manifiesto(Fallos &f, int)
{
    const std::string texto = Recurso(Modulo(), MAKEINTRESOURCEW(24), 1); // RT_MANIFEST
    COMPROBAR(f, texto.find("<dpiAwareness") != std::string::npos &&
                     texto.find(">PerMonitorV2<") != std::string::npos);
    COMPROBAR(f, texto.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"") !=
                     std::string::npos);
    COMPROBAR(f, texto.find("level=\"asInvoker\"") != std::string::npos);
    if (!gProgramaRecursos.empty())
        return;
    // What the system made of it for this process: the common controls come
    // from the side-by-side store (version 6), not the system folder's 5.
    wchar_t controles[MAX_PATH] = {};
    GetModuleFileNameW(LoadLibraryW(L"comctl32.dll"), controles, MAX_PATH);
    std::wstring ruta = controles;
    CharLowerW(ruta.data());
    COMPROBAR(f, ruta.find(L"\\winsxs\\") != std::wstring::npos &&
                     ruta.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6.") !=
                         std::wstring::npos);
}

} // namespace

std::vector<Caso> Recursos()
{
    return {{"recursos: el icono", Icono},
            {"recursos: la versión", Version},
            {"recursos: el manifiesto", Manifiesto}};
}

} // namespace CasosWindows
