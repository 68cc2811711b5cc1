#include "process/CopiaEnEjecucion.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Locks held by this process, by program name; kept open for the whole run.
std::map<std::string, int> gCerrojos;

bool CarpetaPropia(const std::string &ruta)
{
    struct stat st;
    return ::lstat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

// The user's runtime folder; empty when there is none to be had.
std::string CarpetaEjecucion()
{
    const char *xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg && xdg[0] == '/')
        return xdg;
    const std::string uid = std::to_string(::geteuid());
    if (CarpetaPropia("/run/user/" + uid))
        return "/run/user/" + uid;
    // A folder of our own in the shared temporary folder; one that someone
    // else made there first is not used.
    const char *tmp = std::getenv("TMPDIR");
    const std::string propia = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/runtime-" + uid;
    ::mkdir(propia.c_str(), 0700);
    return CarpetaPropia(propia) ? propia : std::string();
}
} // namespace

bool OtraCopiaEnEjecucion(const std::string &programa)
{
    if (gCerrojos.count(programa))
        return false;
    const std::string carpeta = CarpetaEjecucion();
    if (carpeta.empty())
        return false;
    const std::string ruta = carpeta + "/" + programa + ".lock";
    // Close-on-exec, so no program started from here inherits the lock.
    const int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool ocupado = errno == EWOULDBLOCK;
        ::close(fd);
        return ocupado;
    }
    gCerrojos.emplace(programa, fd);
    return false;
}
