#pragma once

#include <QString>
#include <QtGlobal>

// Which file a path names right now: its device and inode on Linux, its
// volume's serial number and file index on Windows. A file renamed over the
// path (a new copy of the shop's database) has another identity; one
// rewritten in place keeps its own.
struct IdentidadArchivo {
    quint64 volumen = 0;
    quint64 indice = 0;
    bool existe = false;
    bool operator==(const IdentidadArchivo &) const = default;
};

IdentidadArchivo IdentidadDe(const QString &ruta);
