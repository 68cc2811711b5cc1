/*
 * Writes each unreadable line to standard error once per run and keeps the first; one mutex guards
 * both the set and that record.
 */
#include "platform/registrystore/LineasIlegibles.h"

#include "platform/registrystore/AlmacenRegistro.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

namespace
{
std::mutex gMutex;
std::set<std::pair<std::string, std::size_t>> gAvisadas;
AlmacenRegistro::LineaIlegible gPrimera;
} // namespace

void LineasIlegibles::Avisar(const std::string &ruta, const std::vector<std::size_t> &lineas)
{
    const std::lock_guard bloqueo(gMutex);
    for (const std::size_t linea : lineas) {
        if (!gAvisadas.emplace(ruta, linea).second)
            continue; // every read of the file meets it again
        // A linea of 0 means nothing is kept yet, so later reports leave the first in place.
        if (gPrimera.linea == 0)
            gPrimera = {ruta, linea};
        std::fprintf(stderr, "%s:%zu: línea ilegible, se omite\n", ruta.c_str(), linea);
    }
    std::fflush(stderr);
}

AlmacenRegistro::LineaIlegible AlmacenRegistro::PrimeraLineaIlegible()
{
    const std::lock_guard bloqueo(gMutex);
    // The copy is made before the lock is released.
    return gPrimera;
}
