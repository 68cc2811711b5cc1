/*
 * Tests a file's mode bits for access by its group or others.
 */
#include "data/database/PermisosArchivo.h"

#include <sys/stat.h>

namespace PermisosArchivo
{

bool AccesiblePorOtros(const std::string &ruta)
{
    struct stat datos = {};
    // Mode 0640 leaves 0040, so true; 0600 leaves 0.
    return stat(ruta.c_str(), &datos) != 0 || (datos.st_mode & (S_IRWXG | S_IRWXO)) != 0;
}

} // namespace PermisosArchivo
