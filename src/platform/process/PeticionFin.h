#pragma once

// Windows: the system's requests that the program end. Ctrl+C, Ctrl+Break or
// closing the console come through the console control handler; the end of
// the session (log-off, shutdown) through WM_QUERYENDSESSION, which is let
// through, and WM_ENDSESSION, to a hidden top-level window of the calling
// thread, which must run a message loop (any Qt event loop does).
namespace PeticionFin
{
// Called once per request: from the console's own thread for a console
// event, from the listening thread for the end of the session.
using Aviso = void (*)();

// The class of the hidden window, so it can be found.
inline constexpr const char *ClaseVentana = "VeltoPeticionFin";

// Starts listening; a second call changes nothing. False when the window
// could not be made (no desktop): console events are still heard.
bool Escuchar(Aviso aviso);
} // namespace PeticionFin
