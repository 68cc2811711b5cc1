#pragma once

#include "tests/platform/registry/Comprobar.h"

// Cases of the Windows layers that have no file form to share with: the
// registry's two views, the credentials file's access check, the log file, the resource section,
// the window functions, the running-copy mutex and the stop request.
namespace CasosWindows
{
std::vector<Caso> Vistas();
std::vector<Caso> Permisos();
std::vector<Caso> Bitacora();
std::vector<Caso> Recursos();
std::vector<Caso> Lanzador();
// What the launcher's cases start instead of the station ("contar FILE"):
// appends its start's number and the two settings it got to FILE and ends
// with 0, 1 or as a crash, in turn.
int ComoEstacion(const std::string &cuenta);
std::vector<Caso> Ventanas();
std::vector<Caso> Copia();
std::vector<Caso> Fin();

// The program whose resource section the "recursos" cases read; the
// runner's own when empty.
extern std::wstring gProgramaRecursos;
// The runner's own path, for the cases that start a second copy of it.
extern std::wstring gPrograma;
// What a second copy started with "copia NAME" does: its exit status is 1
// when another copy of NAME runs; with "retener" it then signals the event
// and waits to be killed.
int ComoSegundaCopia(const std::string &modo, const std::string &nombre);
// What a copy started with "consola" does: listens for the stop request,
// sends itself Ctrl+C, and ends with status 7 once the request is heard.
int ComoConsola();

// Starts a second copy of the runner with these arguments and creation
// flags and gives its exit status; -1 when it did not start or end.
int SegundaCopia(const std::string &argumentos, unsigned long banderas = 0);
} // namespace CasosWindows
