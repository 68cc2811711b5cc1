/*
 * Writes each error line to standard error and then, with the local time in front, to a log file
 * of limited size. The path is settled at the first line and kept, and the file is opened and
 * closed again for each one. One mutex covers the path, the limit and the writing itself, so lines
 * from several threads neither mix nor move the file aside twice.
 */
#include "base/Bitacora.h"

#include <cstdio>
#include <mutex>
// clang-format off
#include <windows.h>
#include <shlobj.h>
// clang-format on

namespace
{

std::mutex g_cerrojo;
std::wstring g_ruta; // empty: the default, found at the first line
std::uint64_t g_maximo = Bitacora::TamanoMaximo;

std::wstring Ancho(const std::string &utf8)
{
    // The first call only measures, the second fills. The length is passed explicitly, so no
    // terminating null is counted; empty text gives an empty string.
    std::wstring texto(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0),
                       L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), texto.data(), int(texto.size()));
    return texto;
}

std::string Utf8(const std::wstring &texto)
{
    std::string utf8(WideCharToMultiByte(CP_UTF8, 0, texto.data(), int(texto.size()), nullptr, 0,
                                         nullptr, nullptr),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, texto.data(), int(texto.size()), utf8.data(), int(utf8.size()),
                        nullptr, nullptr);
    return utf8;
}

std::wstring RutaPredeterminada()
{
    wchar_t *local = nullptr;
    std::wstring ruta;
    if (SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local) == S_OK)
        ruta = std::wstring(local) + L"\\veltoep\\veltoep.log";
    // Needed whether or not the folder was found; a null pointer is accepted.
    CoTaskMemFree(local);
    return ruta;
}

HANDLE Abrir(const std::wstring &ruta)
{
    // Others may read, move or delete it while the station runs.
    return CreateFileW(ruta.c_str(), FILE_APPEND_DATA,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Appends the line, moving a full file aside first. A log that cannot be
// written is given up silently: the line still went to standard error.
void AlArchivo(const std::wstring &ruta, const std::string &linea)
{
    // Creates only the last folder of the path. Failure is ignored because the folder normally
    // exists already; a real problem shows when the file is opened.
    CreateDirectoryW(ruta.substr(0, ruta.rfind(L'\\')).c_str(), nullptr);
    HANDLE archivo = Abrir(ruta);
    if (archivo == INVALID_HANDLE_VALUE)
        return;
    LARGE_INTEGER tamano = {};
    // An empty file is never moved aside, so a line longer than the limit is still written. With a
    // limit of 1000, a file of 950 bytes takes a line of 50 but is moved for one of 51.
    if (GetFileSizeEx(archivo, &tamano) && tamano.QuadPart > 0 &&
        std::uint64_t(tamano.QuadPart) + linea.size() > g_maximo) {
        // Closed first because the handle would follow the renamed file. If the move fails, the
        // second opening finds the same file and the line goes past the limit rather than being
        // lost.
        CloseHandle(archivo);
        MoveFileExW(ruta.c_str(), (ruta + L".1").c_str(), MOVEFILE_REPLACE_EXISTING);
        archivo = Abrir(ruta);
        if (archivo == INVALID_HANDLE_VALUE)
            return;
    }
    DWORD escritos = 0;
    WriteFile(archivo, linea.data(), DWORD(linea.size()), &escritos, nullptr);
    CloseHandle(archivo);
}

} // namespace

namespace Bitacora
{

void EscribirLinea(const std::string &linea)
{
    std::fprintf(stderr, "%s\n", linea.c_str());
    std::fflush(stderr);
    SYSTEMTIME t;
    GetLocalTime(&t);
    char hora[32];
    std::snprintf(hora, sizeof hora, "%04u-%02u-%02u %02u:%02u:%02u ", t.wYear, t.wMonth, t.wDay,
                  t.wHour, t.wMinute, t.wSecond);
    const std::lock_guard cerrojo(g_cerrojo);
    // When the folder cannot be found the path stays empty, and the next line looks again.
    if (g_ruta.empty())
        g_ruta = RutaPredeterminada();
    if (!g_ruta.empty())
        AlArchivo(g_ruta, hora + linea + "\r\n");
}

std::string RutaArchivo()
{
    const std::lock_guard cerrojo(g_cerrojo);
    // Works out the default without storing it, so asking before the first line gives the path
    // that line would use.
    return Utf8(g_ruta.empty() ? RutaPredeterminada() : g_ruta);
}

} // namespace Bitacora

void PruebaBitacora::UsarArchivo(const std::string &ruta, std::uint64_t tamanoMaximo)
{
    const std::lock_guard cerrojo(g_cerrojo);
    // An empty path brings the default back at the next line.
    g_ruta = Ancho(ruta);
    g_maximo = tamanoMaximo;
}
