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
// Finds the voice program beside the station's; main calls it first. The
// program is started by Encender (or the first voice made), so a station
// that does not speak never starts it. Without the program (not installed,
// not startable) the station is silent.
void Arrancar();
void Encender();
// Once the application exists: from now on an ended voice is noticed and
// started again.
void Vigilar();
// A voice that speaks through the program, started by the first one; silent
// when Arrancar was not called (the tests', the benchmarks' and the
// render's windows).
std::unique_ptr<Voz> Crear();
} // namespace ProcesoVoz
