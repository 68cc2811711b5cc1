#pragma once

#include <string>

// Whether another copy of the program runs on this workstation, for any user
// or session. The first copy holds a system object named after the program
// until the process ends; the system lets go of it with the process, so a
// copy that was killed never blocks the next start. Asking again in the same
// process keeps what is already held.
//
// On Linux the object is an exclusive lock on a file that every user opens
// by the same name (/run/lock/PROGRAMA.lock, else in /var/lock, else in
// /tmp; see CopiaEnEjecucion.cpp); on Windows a named mutex in the global
// namespace, shared by every session.
// When the object cannot be had at all, nothing can tell, and the answer is
// "no other copy", so start-up goes on.
bool OtraCopiaEnEjecucion(const std::string &programa = "veltoep");
