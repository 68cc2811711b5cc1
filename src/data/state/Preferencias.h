#pragma once

#include "data/state/mdlPrincipal.h"

#include <QString>

// The shop-wide preferences, loaded once at start-up from the table
// Preferencias (CargarPreferencias) and read-only afterwards. Each key has its
// own variable, g followed by the key. The seven that the station reads are
// declared with the rest of the shared state (mdlPrincipal.h); the others
// belong to the shop's business suite and are loaded all the same.

extern bool gCajaVentas;
extern bool gPagoConDocsVenta;
extern bool gCreditoAutomatico;
extern bool gCashDrawer;
extern bool gClienteAlPie;
extern bool gImpresoraPOS;
extern bool gVentaSinExist;
extern bool gTipoPagoVenta;
extern bool gRuteros;
extern bool gFacturarVendedor;
extern bool gFacturarCliente;
extern bool gCargarDifProd;
extern bool gNoVideo;
extern bool gOrdenEnEspera;
extern bool gReciboCaja;
extern bool gExistenciasUBase;
extern bool gSalaDeVentaVendedor;
extern bool gCostoExclusivo;
extern bool gIniciarVentaAuto;
extern bool gNumerosDeSerie;
extern bool gOpcionesDeEntrega;
extern bool gPesoDeProductos;
extern bool gNumSerieRango;
extern bool gCostoPromedio;
extern bool gCostoMayor;
extern bool gDespacho;
extern bool gComision;
extern bool gFinanciamiento;
extern bool gConsolidar;
extern bool gDifAhorroDesc;
extern bool gCodigoCliente;
extern bool gDiasCredito;
extern bool gPreciosBase;
extern bool gNumSerieSinExist;
extern bool gPreciosDiscresion;
extern bool gCotizacionNueva;
extern bool gCambioTipoCliente;
extern bool gBusqNit;
extern bool gDiscresionDescuento;
extern bool gDescripProductos;
extern bool gNotasObservaciones;
extern bool gImpresionPosterior;
extern bool gCodigoVendedor;
extern bool gColCombo;
extern bool gDerivados;
extern bool gCodBar;
extern bool gLotes;
extern bool gOrdenesCompra;
extern bool gDiscresionServicios;
extern bool gSinPrecios;
extern bool gProduccion;
extern bool gCMinPrecios;
extern bool gCotizaciones;
extern bool gVendedores;
extern bool gDescuento;
extern bool gGastosCompras;
extern bool gTaller;
extern bool gGarantias;
extern bool gCreditoFast;
extern bool gListaPreciosH;
extern bool gForzarCodigoV;
extern bool gSincroSucursales;
extern bool gEdicionReducida;
extern bool gNoPreciosLista;
extern bool gEliminacionSinClave;
extern bool gSincroCentral;
extern bool gVariarSubTotal;
extern bool gDetalleCombo;
extern bool gCodigoAutoNum;
extern bool gPrecioComboDetalle;
extern bool gFechaProveedorG;
extern bool gDescripServicios;
extern bool gVentaClienteMora;

extern QString gFormulaComision;
extern QString gDocPredVenta;
extern QString gDocPredCaja;

extern Importe gVarianteMaxPrecio;

extern double gVariacionPrecio;

// Loads every preference in its fixed order, one lookup per key. The first
// failing lookup or conversion ends the loading, with no message to the user
// and one line on standard error naming the key and the error: that key and
// all after it keep their starting values. A missing table is created; only a
// failure to create it reaches the caller. The captions of the family and
// brand fields fall back to "Familia" and "Marca" whenever they are blank.
void CargarPreferencias();

// Test seam: puts every preference back to its starting value (false, empty,
// zero), as a new run finds them.
namespace PruebaPreferencias
{
void Restablecer();
} // namespace PruebaPreferencias
