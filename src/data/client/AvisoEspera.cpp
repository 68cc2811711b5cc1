/*
 * Keeps the live notices as a chain, each remembering the one it replaced, so they must be
 * destroyed in reverse order of creation.
 */
#include "data/client/AvisoEspera.h"

#include <utility>

namespace
{
// Statements run on one thread, the window's.
AvisoEspera *g_actual = nullptr;
} // namespace

AvisoEspera::AvisoEspera(std::function<void()> alEsperar)
    : m_alEsperar(std::move(alEsperar)), m_anterior(std::exchange(g_actual, this))
{
}

AvisoEspera::~AvisoEspera()
{
    g_actual = m_anterior;
}

void AvisarEspera()
{
    // Emptied before the call, so a wait announced from inside the callback does not run it again.
    if (g_actual && g_actual->m_alEsperar)
        std::exchange(g_actual->m_alEsperar, nullptr)();
}
