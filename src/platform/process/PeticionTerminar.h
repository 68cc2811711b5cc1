#pragma once

// A stop request from the system (a termination signal, a console event,
// the end of the session) ends the program in order through its event loop,
// as the exit action would; these say when it must end the process at once
// instead. The listening itself is the application's (app/SenalesTerminar.h).

// Start-up is over: main calls it just before it runs the event loop.
void AtenderEnElBucle();

// From now on a stop request ends the process at once with `estado`: an
// error is being reported and its box waits for OK, which must not keep a
// shutdown waiting.
void TerminarAlPedirloCon(int estado);

// What each platform's form calls, in the event loop, when a stop request
// came: ends the process at once when the loop is not the program's own (a
// box shown during start-up) or an error is being reported; else returns,
// and the caller ends the loop.
void TerminarSiNoHayOrden();

// While one is alive the thread waits in a call that runs no event loop (a
// statement, a login), so a stop request could not reach the event loop: it
// ends the process at once instead, with the status an orderly end would
// have; so does one that came just before it, which the loop had not taken
// yet. Nests.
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
