#pragma once

#include <string>

// Where the hive files live and how they are read and replaced.
namespace DiscoRegistro
{
// HKEY_LOCAL_MACHINE: veltoep/HKEY_LOCAL_MACHINE.reg in the first of the XDG
// configuration directories that holds it (the first directory when none
// does). HKEY_CURRENT_USER: veltoep/HKEY_CURRENT_USER.reg in the user's XDG
// configuration home.
std::string RutaColmena(const std::string &colmena);

// The file's bytes; empty when it is missing or cannot be read. *error is 0,
// or the errno of a file that is there but could not be read.
std::string Leer(const std::string &ruta, int *error);

// Replaces the file as a whole: a temporary file in the same folder, flushed
// to disk, then renamed over the old one, so a failure at any point leaves the
// old file as it was. Creates missing folders. 0, or the errno of the failure.
int Reemplazar(const std::string &ruta, const std::string &bytes);
} // namespace DiscoRegistro
