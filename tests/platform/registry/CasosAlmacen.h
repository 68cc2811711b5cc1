#pragma once

#include "tests/platform/registry/Comprobar.h"

// Cases of the registry store's interface that every form of the store
// passes, the file store and the system's registry alike. They work below
// Raiz in both hives; the runner empties it (and the task manager switch)
// before each case.
namespace CasosAlmacen
{
inline constexpr const char *Raiz = "Software\\VeltoPruebas";
inline constexpr const char *ClavePoliticas =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";

std::vector<Caso> Todos();
} // namespace CasosAlmacen
