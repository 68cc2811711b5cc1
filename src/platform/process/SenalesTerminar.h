#pragma once

class QCoreApplication;

// Ends the program in order when the system asks it to (SIGTERM, SIGINT,
// SIGHUP: a shutdown, a service manager, Ctrl+C on a console): the request is
// carried into the event loop, which then ends with status 0, as the exit
// action would. A request that arrives during start-up is acted on as soon as
// an event loop runs: the program's own, or that of a box start-up shows
// (the running-copy box), which the request ends at once, with status 0: the
// program's loop, which would end in order, is not running yet. On Windows
// the requests are the console's events and the end of the session (see
// PeticionFin.h).
void TerminarConSenales(QCoreApplication &app);

// Start-up is over: main calls it just before it runs the event loop.
void AtenderEnElBucle();

// From now on a stop request ends the process at once with `estado`: an
// error is being reported and its box waits for OK, which must not keep a
// shutdown waiting.
void TerminarAlPedirloCon(int estado);

// What each platform's form calls, in the event loop, when a stop request came.
void AtenderPeticionTerminar(QCoreApplication &app);

// While one is alive the thread waits in a call that runs no event loop (a
// statement, a login), so a stop request could not reach the event loop: it
// ends the process at once instead, with the status an orderly end would
// have. Nests.
class EsperaSinEventos
{
public:
    EsperaSinEventos();
    ~EsperaSinEventos();
    EsperaSinEventos(const EsperaSinEventos &) = delete;
    EsperaSinEventos &operator=(const EsperaSinEventos &) = delete;
};

// What each platform's form calls as soon as a stop request came, from the
// signal handler or the system's thread: ends the process when the program
// waits as above, else returns.
void TerminarSiEsperaSinEventos();
