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
// A request the event loop has not taken yet. With g_esperas it closes the
// gap where a wait begins just after the handler looked: each side writes
// its own before it reads the other's, so one of them sees both.
std::atomic<bool> g_pendiente = false;
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

[[noreturn]] void TerminarYa()
{
    const int estado = g_estado;
    std::_Exit(estado == SinEstado ? 0 : estado); // safe in a signal handler
}
} // namespace

void AtenderEnElBucle()
{
    g_enBucle = true;
}

EsperaSinEventos::EsperaSinEventos()
{
    ++g_esperas;
    if (g_pendiente.load()) {
        std::fflush(stdout);
        std::fflush(stderr);
        TerminarYa();
    }
}

EsperaSinEventos::~EsperaSinEventos()
{
    --g_esperas;
}

void TerminarSiEsperaSinEventos()
{
    g_pendiente = true;
    if (g_esperas.load() > 0)
        TerminarYa();
}

void TerminarAlPedirloCon(int estado)
{
    g_estado = estado;
}

void TerminarSiNoHayOrden()
{
    g_pendiente = false; // the loop has it now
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
