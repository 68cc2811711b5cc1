#include "platform/process/CopiaEnEjecucion.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// Locks held by this process, by program name; kept open for the whole run.
std::map<std::string, int> gCerrojos;

// Folders every user of the workstation reaches by the same name: the
// system's lock folder, its older name, then the shared temporary folder.
// VELTOEP_CARPETA_CERROJO gives one of its own (each test run has one).
std::vector<std::string> Carpetas()
{
    const char *propia = std::getenv("VELTOEP_CARPETA_CERROJO");
    if (propia && propia[0] == '/')
        return {propia};
    return {"/run/lock", "/var/lock", "/tmp"};
}

// The lock file opened for reading, all flock needs: one that another user
// made (the kiosk's system user, a desktop user) serves every user. Never
// through a link nor onto anything but a plain file, which someone else
// may have put there first in a shared folder. -1 when it cannot be had.
int AbrirCerrojo(const std::string &ruta)
{
    constexpr int Modo = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    for (int intento = 0; intento < 2; ++intento) {
        int fd = ::open(ruta.c_str(), Modo);
        if (fd < 0 && errno == ENOENT) {
            // O_EXCL: an O_CREAT on someone else's file in a sticky folder
            // is refused outright where the system protects regular files.
            fd = ::open(ruta.c_str(), Modo | O_CREAT | O_EXCL, 0644);
            if (fd >= 0)
                ::fchmod(fd, 0644); // readable by every user, whatever the umask
            else if (errno == EEXIST)
                continue; // made by another copy in between
        }
        struct stat st;
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    return -1;
}
} // namespace

bool OtraCopiaEnEjecucion(const std::string &programa)
{
    if (gCerrojos.count(programa))
        return false;
    for (const std::string &carpeta : Carpetas()) {
        const int fd = AbrirCerrojo(carpeta + "/" + programa + ".lock");
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool ocupado = errno == EWOULDBLOCK;
            ::close(fd);
            return ocupado;
        }
        gCerrojos.emplace(programa, fd);
        return false;
    }
    return false;
}
