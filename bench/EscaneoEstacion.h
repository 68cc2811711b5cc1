#pragma once

#include "bench/EscaneoVentana.h"

// Scan latency of the real consultation window on a catalogue: connected,
// preferences loaded, the window shown offscreen, the codes typed into
// txtCodBar. A found article must leave a price in txtPrecio.
Escaneos MedirEstacion(const std::string &archivo, const std::vector<std::string> &codigos);
