#pragma once

#include <QString>

// The station's own preferences, rows of Preferencias like the shop's others,
// loaded after them by CargarPreferencias. Each is off by default: with no
// row the station looks codes up exactly and stays silent.

extern bool gCodigosEquivalentes; // "1": a GTIN is found under its other forms
extern QString gPesablesPrefijos; // prefixes of the scales' codes; empty: none
extern QString gPesablesFormato;  // the positions of such a code ("PPIIIIIVVVVVC")
extern QString gPesablesValor;    // "1": the value is a price in cents, "2": a weight in grams
extern bool gHablarPrecio;        // "1": each lookup is said aloud
extern double gPantallaEspera;    // seconds without a key before the promotions; 0: none
