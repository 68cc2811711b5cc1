/*
 * Reads a file's identity through stat, so a symbolic link gives its target's identity.
 */
#include "data/client/IdentidadArchivo.h"

#include <QFile>

#include <sys/stat.h>

IdentidadArchivo IdentidadDe(const QString &ruta)
{
    struct stat datos = {};
    if (::stat(QFile::encodeName(ruta).constData(), &datos) != 0)
        return {};
    return {quint64(datos.st_dev), quint64(datos.st_ino), true};
}
