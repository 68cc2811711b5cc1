/*
 * Defines the station's preference variables, each starting out switched off.
 */
#include "data/state/PreferenciasEstacion.h"

bool gCodigosEquivalentes = false;
QString gPesablesPrefijos;
QString gPesablesFormato;
QString gPesablesValor;
bool gHablarPrecio = false;
double gPantallaEspera = 0;
