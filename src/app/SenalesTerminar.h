#pragma once

#include "platform/process/PeticionTerminar.h"

#include <QCoreApplication>

// Ends the program in order when the system asks it to (SIGTERM, SIGINT,
// SIGHUP: a shutdown, a service manager, Ctrl+C on a console): the request is
// carried into the event loop, which then ends with status 0, as the exit
// action would. A request that arrives during start-up is acted on as soon as
// an event loop runs: the program's own, or that of a box start-up shows
// (the running-copy box), which the request ends at once, with status 0: the
// program's loop, which would end in order, is not running yet. On Windows
// the requests are the console's events and the end of the session (see
// platform/process/PeticionFin.h).
void TerminarConSenales(QCoreApplication &app);

// What each platform's form does, in the event loop, when a request came.
inline void AtenderPeticionTerminar(QCoreApplication &app)
{
    TerminarSiNoHayOrden();
    app.quit();
}
