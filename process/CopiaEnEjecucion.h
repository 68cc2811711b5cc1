#pragma once

#include <QString>

// Whether another copy of the program runs for this user. The first copy
// takes an exclusive lock on a file in the user's runtime folder
// ($XDG_RUNTIME_DIR) and holds it until the process ends; the system drops
// the lock with the process, so a copy that was killed never blocks the next
// start. Asking again in the same process keeps the lock already held.
//
// When the lock file cannot be opened at all (no runtime folder), nothing
// can tell, and the answer is "no other copy", so start-up goes on.
bool OtraCopiaEnEjecucion(const QString &programa = QStringLiteral("veltoep"));
