#include "platform/process/PeticionTerminar.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr int SinEstado = -1;
std::atomic<int> g_estado = SinEstado;
bool g_enBucle = false;
// Lock-free, so a signal handler may read it.
std::atomic<int> g_esperas = 0;
static_assert(std::atomic<int>::is_always_lock_free);
} // namespace

void AtenderEnElBucle()
{
    g_enBucle = true;
}

EsperaSinEventos::EsperaSinEventos()
{
    ++g_esperas;
}

EsperaSinEventos::~EsperaSinEventos()
{
    --g_esperas;
}

void TerminarSiEsperaSinEventos()
{
    if (g_esperas.load() > 0) {
        const int estado = g_estado;
        std::_Exit(estado == SinEstado ? 0 : estado); // safe in a signal handler
    }
}

void TerminarAlPedirloCon(int estado)
{
    g_estado = estado;
}

void TerminarSiNoHayOrden()
{
    int estado = g_estado;
    // Before the program's loop runs, quit would end nothing: the loop is a
    // start-up box's.
    if (estado == SinEstado && !g_enBucle)
        estado = 0;
    if (estado != SinEstado) {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(estado);
    }
}
