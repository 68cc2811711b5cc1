#pragma once

class QCoreApplication;

// Ends the program in order when the system asks it to (SIGTERM, SIGINT,
// SIGHUP: a shutdown, a service manager, Ctrl+C on a console): the request is
// carried into the event loop, which then ends with status 0, as the exit
// action would. A request that arrives during start-up is acted on as soon as
// the event loop runs. On Windows the requests are the console's events and
// the end of the session (see PeticionFin.h).
void TerminarConSenales(QCoreApplication &app);
