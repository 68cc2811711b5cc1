#pragma once

#include <string>

// Whether another copy of the program runs for this user. The first copy
// holds a system object named after the program until the process ends; the
// system lets go of it with the process, so a copy that was killed never
// blocks the next start. Asking again in the same process keeps what is
// already held.
//
// On Linux the object is an exclusive lock on a file in the user's runtime
// folder ($XDG_RUNTIME_DIR, else /run/user/UID, else a private folder in
// the temporary folder); on Windows a named mutex of the user's session.
// When the object cannot be had at all, nothing can tell, and the answer is
// "no other copy", so start-up goes on.
bool OtraCopiaEnEjecucion(const std::string &programa = "veltoep");
