#include "platform/process/CopiaEnEjecucion.h"

#include "platform/registrystore/TextoAncho.h"

#include <map>
#include <windows.h>

namespace
{
// Mutexes held by this process, by program name; never closed, so the
// system releases them only when the process ends.
std::map<std::string, HANDLE> gMutex;
} // namespace

bool OtraCopiaEnEjecucion(const std::string &programa)
{
    if (gMutex.count(programa))
        return false;
    // "Global\": every session of the workstation, so a second user (or a
    // remote session) is turned away too. A backslash is the only character
    // a mutex name may not hold.
    std::string nombre = programa;
    for (char &c : nombre)
        if (c == '\\')
            c = '_';
    HANDLE mutex = CreateMutexW(nullptr, FALSE, TextoAncho("Global\\" + nombre + ".copia").c_str());
    const DWORD error = GetLastError();
    if (!mutex)
        // A mutex of that name that this user may not open is another copy
        // (one that another user's copy made).
        return error == ERROR_ACCESS_DENIED;
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return true;
    }
    gMutex.emplace(programa, mutex);
    return false;
}
