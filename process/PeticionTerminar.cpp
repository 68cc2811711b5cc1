/*
 * Ends the program on request: through the event loop normally, or at once with the status that
 * TerminarAlPedirloCon stored.
 */
#include "process/SenalesTerminar.h"

#include <QCoreApplication>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr int SinEstado = -1;
std::atomic<int> g_estado = SinEstado;
} // namespace

void TerminarAlPedirloCon(int estado)
{
    g_estado = estado;
}

void AtenderPeticionTerminar(QCoreApplication &app)
{
    if (const int estado = g_estado; estado != SinEstado) {
        // _Exit runs no destructors or exit handlers and need not flush, so buffered output is
        // written first.
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(estado);
    }
    app.quit();
}
