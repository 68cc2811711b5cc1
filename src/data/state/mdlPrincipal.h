#pragma once

#include "base/Importe.h"

#include <QString>

// Shared state of the station, written during start-up only and read-only
// afterwards. Before start-up sets them, flags are false, texts empty and
// amounts zero. The connection lives with the database layer (gConexion).

extern QString gServidor;  // the SQL Server data source
extern QString gBaseDatos; // the database name

extern Importe gImpuestoVentas;  // sales tax in percent
extern QString gFormulaPrecio;   // the price formula
extern QString gFormulaGanancia; // the margin formula
extern bool gNoCentavos;         // five-cent rounding on
extern bool gFamilias;           // use the configured family caption
extern QString gDescripFamilias; // caption of the family field
extern QString gDescripMarcas;   // caption of the brand field
