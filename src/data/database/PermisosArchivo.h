#pragma once

#include <string>

// Who may reach a file that holds a secret (the credentials file). Plain C++;
// paths are UTF-8. The Linux form reads the file's mode; the Windows form
// (PermisosArchivoWin.cpp) its security descriptor, where the administrators
// and the system, who can always take a file, count with the owner.
namespace PermisosArchivo
{
// Whether anyone else may read or change the file, or change who may. Also
// true when that cannot be told (no such file, no descriptor): the caller
// refuses the file then.
bool AccesiblePorOtros(const std::string &ruta);

// Windows form only: the same for a security descriptor (its owner and its
// access list), whichever object it came from.
bool DescriptorAbierto(const void *descriptor);
} // namespace PermisosArchivo
