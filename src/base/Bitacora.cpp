/*
 * Writes each line to standard error, flushed at once; no file is kept, so its path is empty.
 */
#include "base/Bitacora.h"

#include <cstdio>

namespace Bitacora
{

void EscribirLinea(const std::string &linea)
{
    std::fprintf(stderr, "%s\n", linea.c_str());
    std::fflush(stderr);
}

std::string RutaArchivo()
{
    return {};
}

} // namespace Bitacora

void PruebaBitacora::UsarArchivo(const std::string &, std::uint64_t)
{
}
