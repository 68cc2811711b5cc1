/*
 * Defines the shared start-up state: texts start empty, flags false.
 */
#include "data/state/mdlPrincipal.h"

QString gServidor;
QString gBaseDatos;

Importe gImpuestoVentas;
QString gFormulaPrecio;
QString gFormulaGanancia;
bool gNoCentavos = false;
bool gFamilias = false;
QString gDescripFamilias;
QString gDescripMarcas;
