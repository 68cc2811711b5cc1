/*
 * Carries a termination signal out of its handler and into the event loop. The handler writes a
 * byte to one end of a socket pair; the notifier on the other end wakes the loop, which then
 * handles the request as ordinary code.
 */
#include "app/SenalesTerminar.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
int g_tubo[2] = {-1, -1};

// Only write() and _Exit() are safe in a signal handler; the event loop does
// the rest.
void AlRecibirSenal(int)
{
    TerminarSiEsperaSinEventos();
    const char byte = 1;
    [[maybe_unused]] const auto escrito = ::write(g_tubo[0], &byte, 1);
}
} // namespace

void TerminarConSenales(QCoreApplication &app)
{
    // A second call leaves the first set-up alone. Without a socket pair no handler is installed,
    // so the signals keep the effect they had.
    if (g_tubo[0] != -1 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_tubo) != 0)
        return;
    auto *aviso = new QSocketNotifier(g_tubo[1], QSocketNotifier::Read, &app);
    QObject::connect(aviso, &QSocketNotifier::activated, &app, [&app] {
        char byte;
        [[maybe_unused]] const auto leido = ::read(g_tubo[1], &byte, 1);
        AtenderPeticionTerminar(app);
    });
    struct sigaction accion = {};
    accion.sa_handler = AlRecibirSenal;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    // Installed last, so that the pair and its notifier exist before a handler can write.
    for (int senal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(senal, &accion, nullptr);
}
