/*
 * Counts the live scopes and keeps at most one SQLite statement open on its row; it is reset when
 * the last scope ends or when Soltar names it.
 */
#include "data/client/LecturaConjunta.h"

#include <sqlite3.h>

#include <utility>

namespace
{
int gVivas = 0;
sqlite3_stmt *gAbierta = nullptr;

void Cerrar()
{
    if (sqlite3_stmt *s = std::exchange(gAbierta, nullptr)) {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
}
} // namespace

LecturaConjunta::LecturaConjunta()
{
    ++gVivas;
}

LecturaConjunta::~LecturaConjunta()
{
    Terminar();
}

void LecturaConjunta::Terminar()
{
    // The flag makes the destructor after Terminar(), or a second Terminar(), leave the count
    // alone.
    if (!std::exchange(m_viva, false))
        return;
    if (--gVivas == 0)
        Cerrar();
}

bool LecturaConjunta::Dejar(sqlite3_stmt *s)
{
    if (gVivas == 0 || gAbierta)
        return false;
    gAbierta = s;
    return true;
}

void LecturaConjunta::Soltar(sqlite3_stmt *s)
{
    if (s && s == gAbierta)
        Cerrar();
}
