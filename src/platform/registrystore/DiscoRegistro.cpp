/*
 * Finds, reads and replaces the file that holds a hive, on a POSIX system. RutaColmena picks the
 * path, Leer returns the whole content, and Reemplazar writes a full new copy beside the old file
 * and renames it into place, so an interrupted write leaves the old content standing. Failures
 * come back as errno values, 0 meaning none. A simulated failure set through PruebaAlmacen is
 * shared by the reading and writing code.
 */
#include "platform/registrystore/DiscoRegistro.h"

#include "platform/registrystore/AlmacenRegistro.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// Stays in force until the next SimularFallo, and is read without a lock.
PruebaAlmacen::Fallo gFalloSimulado = PruebaAlmacen::Fallo::Ninguno;

std::string Entorno(const char *nombre)
{
    const char *v = std::getenv(nombre);
    return v ? v : "";
}

std::vector<std::string> CarpetasSistema()
{
    std::vector<std::string> carpetas;
    std::stringstream lista(Entorno("XDG_CONFIG_DIRS"));
    std::string carpeta;
    while (std::getline(lista, carpeta, ':'))
        if (!carpeta.empty() && carpeta[0] == '/') // relative entries are ignored, as XDG says
            carpetas.push_back(carpeta);
    if (carpetas.empty())
        carpetas.push_back("/etc/xdg");
    return carpetas;
}

std::string CarpetaUsuario()
{
    const std::string home = Entorno("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME counts as unset.
    return !home.empty() && home[0] == '/' ? home : Entorno("HOME") + "/.config";
}

bool Existe(const std::string &ruta)
{
    struct stat st;
    return ::stat(ruta.c_str(), &st) == 0;
}

int CrearCarpetas(const std::string &carpeta)
{
    // The search starts behind the leading slash: "/a/b" makes "/a", then "/a/b" once find gives
    // npos.
    for (std::size_t pos = 1; pos != std::string::npos;) {
        pos = carpeta.find('/', pos + 1);
        const std::string nivel = carpeta.substr(0, pos);
        if (::mkdir(nivel.c_str(), 0755) != 0 && errno != EEXIST)
            return errno;
    }
    // EEXIST is also what mkdir says when a plain file has the name, so the last level is checked
    // to be a folder.
    struct stat st;
    if (::stat(carpeta.c_str(), &st) != 0)
        return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

int EscribirTodo(int fd, const std::string &bytes)
{
    // A full disk takes the first half and refuses the rest.
    const bool lleno = gFalloSimulado == PruebaAlmacen::Fallo::DiscoLleno;
    const std::size_t total = lleno ? bytes.size() / 2 : bytes.size();
    std::size_t hecho = 0;
    while (hecho < total) {
        // write may take only part of the bytes, so the loop goes on from hecho; an interrupted
        // call is simply repeated.
        const ssize_t n = ::write(fd, bytes.data() + hecho, total - hecho);
        if (n < 0 && errno != EINTR)
            return errno;
        if (n > 0)
            hecho += std::size_t(n);
    }
    if (lleno)
        return ENOSPC;
    // The bytes must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    return ::fsync(fd) == 0 ? 0 : errno;
}

// The temporary files that earlier writes of `archivo` left behind: a kill
// between making one and renaming it leaves a whole (or torn) copy of the
// hive. Only one copy of the program runs, so none of them is still in use.
void BorrarTemporales(const std::string &carpeta, const std::string &archivo)
{
    DIR *dir = ::opendir(carpeta.c_str());
    if (!dir)
        return;
    const std::string prefijo = archivo + '.';
    while (const dirent *e = ::readdir(dir)) {
        const std::string nombre = e->d_name;
        // mkstemp puts six characters in place of the X's, so only names of exactly that length
        // are candidates.
        if (nombre.size() != prefijo.size() + 6 || nombre.compare(0, prefijo.size(), prefijo) != 0)
            continue;
        const bool deMkstemp = std::all_of(nombre.begin() + long(prefijo.size()), nombre.end(),
                                           [](unsigned char c) { return std::isalnum(c) != 0; });
        if (deMkstemp)
            ::unlink((carpeta + '/' + nombre).c_str());
    }
    ::closedir(dir);
}

} // namespace

namespace PruebaAlmacen
{
void SimularFallo(Fallo fallo)
{
    gFalloSimulado = fallo;
}
} // namespace PruebaAlmacen

namespace DiscoRegistro
{

std::string RutaColmena(const std::string &colmena)
{
    const std::string archivo = "/veltoep/" + colmena + ".reg";
    if (colmena != "HKEY_LOCAL_MACHINE")
        return CarpetaUsuario() + archivo;
    // The first folder that already has the file wins; otherwise the first one listed is where it
    // will be made. The list has at least its default entry, so front() is valid.
    const auto carpetas = CarpetasSistema();
    for (const auto &carpeta : carpetas)
        if (Existe(carpeta + archivo))
            return carpeta + archivo;
    return carpetas.front() + archivo;
}

std::string Leer(const std::string &ruta, int *error)
{
    *error = 0;
    if (gFalloSimulado == PruebaAlmacen::Fallo::LecturaDenegada && Existe(ruta)) {
        *error = EACCES;
        return {};
    }
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Nothing there (or no folder for it): nothing that a write could lose.
        if (errno != ENOENT && errno != ENOTDIR)
            *error = errno;
        return {};
    }
    std::string bytes;
    char bloque[16384];
    for (;;) {
        const ssize_t n = ::read(fd, bloque, sizeof bloque);
        if (n > 0)
            bytes.append(bloque, std::size_t(n));
        else if (n == 0)
            break;
        else if (errno != EINTR) {
            *error = errno;
            break;
        }
    }
    ::close(fd);
    // A read that failed part way gives nothing, so that a piece of the hive is not taken for the
    // whole.
    return *error ? std::string() : bytes;
}

int Reemplazar(const std::string &ruta, const std::string &bytes)
{
    if (gFalloSimulado == PruebaAlmacen::Fallo::EscrituraDenegada)
        return EACCES; // what a user without write access to the folder meets
    const std::string carpeta = ruta.substr(0, ruta.rfind('/'));
    if (int e = CrearCarpetas(carpeta))
        return e;
    // Before mkstemp, as the new temporary file would match the pattern too.
    BorrarTemporales(carpeta, ruta.substr(carpeta.size() + 1));
    // In the same folder, because rename cannot cross file systems.
    std::string temporal = ruta + ".XXXXXX";
    const int fd = ::mkstemp(temporal.data());
    if (fd < 0)
        return errno;
    struct stat st;
    // mkstemp makes the file private to its owner, so the old file's mode is carried over, or 0644
    // given to a new one.
    const mode_t modo = ::stat(ruta.c_str(), &st) == 0 ? st.st_mode & 07777 : 0644;
    int e = ::fchmod(fd, modo) == 0 ? EscribirTodo(fd, bytes) : errno;
    // close can still report a failed write; an earlier error takes precedence.
    if (::close(fd) != 0 && e == 0)
        e = errno;
    if (e == 0 && ::rename(temporal.c_str(), ruta.c_str()) != 0)
        e = errno;
    if (e != 0) {
        ::unlink(temporal.c_str());
        return e;
    }
    // The rename itself is durable once the folder is flushed.
    const int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY);
    // The new file is already in place, so a folder that cannot be opened or flushed is not
    // reported as a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

} // namespace DiscoRegistro
