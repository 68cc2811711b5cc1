#include "data/client/IdentidadArchivo.h"

#include <windows.h>

IdentidadArchivo IdentidadDe(const QString &ruta)
{
    // No access asked for, and every sharing allowed: the open never
    // disturbs SQLite's own, nor a copy being renamed over the file.
    const HANDLE h = CreateFileW(reinterpret_cast<const wchar_t *>(ruta.utf16()), 0,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return {};
    BY_HANDLE_FILE_INFORMATION datos = {};
    const bool ok = GetFileInformationByHandle(h, &datos);
    CloseHandle(h);
    if (!ok)
        return {};
    return {quint64(datos.dwVolumeSerialNumber),
            (quint64(datos.nFileIndexHigh) << 32) | datos.nFileIndexLow, true};
}
