#pragma once

#include <cstdint>
#include <string>

// Where the program's one-line error reports go (UTF-8, one line each):
// standard error, which the session's journal keeps on Linux. A Windows GUI
// program has no standard error anyone sees, so there each line also goes to
// a file the shop's IT can find, %LOCALAPPDATA%\veltoep\veltoep.log, with
// the local time in front; when a line would take it past TamanoMaximo the
// file becomes veltoep.log.1 (replacing the one before) and a new one starts.
// Plain C++: the Windows form is BitacoraWin.cpp.
namespace Bitacora
{
inline constexpr std::uint64_t TamanoMaximo = 1024 * 1024;

void EscribirLinea(const std::string &linea);

// The log file; empty where there is none (Linux).
std::string RutaArchivo();
} // namespace Bitacora

// Test seam (Windows form): the log file and its limit.
namespace PruebaBitacora
{
void UsarArchivo(const std::string &ruta, std::uint64_t tamanoMaximo);
} // namespace PruebaBitacora
