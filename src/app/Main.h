#pragma once

// The program's start: refuses a second running copy, builds the data source
// from the registry, switches the workstation lockdown on when the registry
// asks for it, opens the connection and loads the preferences. Raises the
// error of a connection that cannot be opened (and of a preference table that
// cannot be created); main runs it under the top-level guard.
void Main();
