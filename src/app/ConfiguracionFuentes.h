#pragma once

#include <QString>
#include <optional>

// The font configuration the station's fontconfig reads. The station ships
// its own (fonts.conf beside the program): the system's folders, caches and
// rendering settings, and the system's choices for the station's faces, in
// one short file that starts much sooner than the system's whole
// configuration. IT's FONTCONFIG_FILE, when set, is kept; with neither the
// variable nor the file, the system's configuration applies. Windows has no
// fontconfig: nothing is set there.
namespace ConfiguracionFuentes
{
inline constexpr char Variable[] = "FONTCONFIG_FILE";

// Before the application exists, once, by every program that starts the
// station as it runs (the station, its start-up benchmark): names the
// station's file to fontconfig unless IT named one or the file is missing.
void Elegir();

// The configuration in force, for IT's check: the file (empty for the
// system's own) and whether IT's environment chose it. None on Windows.
struct Eleccion {
    QString archivo;
    bool delEntorno = false;
};
std::optional<Eleccion> Elegida();
} // namespace ConfiguracionFuentes
