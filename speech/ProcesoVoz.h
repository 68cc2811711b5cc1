#pragma once

#include "speech/Voz.h"

#include <sys/types.h>

// The station's voice in a program of its own, veltoep-voz beside the
// station's program: a fault of the synthesiser ends that program, never the
// station, and no signal handler or descriptor of the station reaches it.
// Decir hands the text over and returns at once; nothing here waits on the
// voice, and a text it cannot take at once (a voice that hangs) goes unsaid.
// A voice program that ended is started again after half a second, twice as
// long each time after that, up to 30 s; back to half a second once one has
// lasted a minute.
namespace ProcesoVoz
{
// Starts the voice program; main calls it first, before any thread exists.
// Without the program (not installed, not startable) the station is silent.
void Arrancar();
// Once the application exists: from now on an ended voice is noticed and
// started again.
void Vigilar();
// A voice that speaks through the program; silent when Arrancar was not
// called (the tests', the benchmarks' and the render's windows).
std::unique_ptr<Voz> Crear();
} // namespace ProcesoVoz
