/*
 * Loads the shop's preferences from the Preferencias table into global variables, driven by one
 * array that pairs each key with a kind and a destination. CargarPreferencias looks the keys up in
 * the array's order through one DatoPorClave, and asignar converts each text by its kind. A failed
 * lookup or conversion ends the loading without reaching the caller: what was loaded stays, blank
 * captions get their defaults, and a missing table is created. Loading never turns a flag off, so
 * it counts on the globals having their starting values, which PruebaPreferencias::Restablecer
 * puts back by walking the same array.
 */
#include "data/state/Preferencias.h"

#include "base/ErrorSistema.h"
#include "base/LeerNumero.h"
#include "data/database/BaseDatos.h"
#include "data/database/DatoPorClave.h"
#include "data/state/PreferenciasEstacion.h"

#include <algorithm>
#include <cstdio>
#include <variant>

using namespace Qt::StringLiterals;

// A flag keeps this false when the loading stops before its key is reached.
bool gCajaVentas = false;
bool gPagoConDocsVenta = false;
bool gCreditoAutomatico = false;
bool gCashDrawer = false;
bool gClienteAlPie = false;
bool gImpresoraPOS = false;
bool gVentaSinExist = false;
bool gTipoPagoVenta = false;
bool gRuteros = false;
bool gFacturarVendedor = false;
bool gFacturarCliente = false;
bool gCargarDifProd = false;
bool gNoVideo = false;
bool gOrdenEnEspera = false;
bool gReciboCaja = false;
bool gExistenciasUBase = false;
bool gSalaDeVentaVendedor = false;
bool gCostoExclusivo = false;
bool gIniciarVentaAuto = false;
bool gNumerosDeSerie = false;
bool gOpcionesDeEntrega = false;
bool gPesoDeProductos = false;
bool gNumSerieRango = false;
bool gCostoPromedio = false;
bool gCostoMayor = false;
bool gDespacho = false;
bool gComision = false;
bool gFinanciamiento = false;
bool gConsolidar = false;
bool gDifAhorroDesc = false;
bool gCodigoCliente = false;
bool gDiasCredito = false;
bool gPreciosBase = false;
bool gNumSerieSinExist = false;
bool gPreciosDiscresion = false;
bool gCotizacionNueva = false;
bool gCambioTipoCliente = false;
bool gBusqNit = false;
bool gDiscresionDescuento = false;
bool gDescripProductos = false;
bool gNotasObservaciones = false;
bool gImpresionPosterior = false;
bool gCodigoVendedor = false;
bool gColCombo = false;
bool gDerivados = false;
bool gCodBar = false;
bool gLotes = false;
bool gOrdenesCompra = false;
bool gDiscresionServicios = false;
bool gSinPrecios = false;
bool gProduccion = false;
bool gCMinPrecios = false;
bool gCotizaciones = false;
bool gVendedores = false;
bool gDescuento = false;
bool gGastosCompras = false;
bool gTaller = false;
bool gGarantias = false;
bool gCreditoFast = false;
bool gListaPreciosH = false;
bool gForzarCodigoV = false;
bool gSincroSucursales = false;
bool gEdicionReducida = false;
bool gNoPreciosLista = false;
bool gEliminacionSinClave = false;
bool gSincroCentral = false;
bool gVariarSubTotal = false;
bool gDetalleCombo = false;
bool gCodigoAutoNum = false;
bool gPrecioComboDetalle = false;
bool gFechaProveedorG = false;
bool gDescripServicios = false;
bool gVentaClienteMora = false;

// These three texts have no default: a missing row or a NULL leaves them empty.
QString gFormulaComision;
QString gDocPredVenta;
QString gDocPredCaja;

Importe gVarianteMaxPrecio;

double gVariacionPrecio = 0;

namespace
{
// The kind also fixes which pointer destino must hold: bool for the two flag kinds, QString for
// the two text kinds, Importe for Monto and double for Real. The compiler does not check the
// pairing; with the wrong pointer std::get throws std::bad_variant_access when the key is used.
enum class Clase { Bandera, BanderaInvertida, Texto, TextoPredeterminado, Monto, Real };

struct Preferencia {
    // Compared with the Propiedad column, and also the name the journal line gives when the
    // loading stops here.
    const char16_t *clave;
    Clase clase;
    // Points at a global that lives as long as the program; nothing is owned.
    std::variant<bool *, QString *, Importe *, double *> destino;
    // Required for each TextoPredeterminado row: left null, a blank caption would stay empty.
    const char16_t *predeterminado = nullptr; // of a text with default
};

// The load order.
const Preferencia kPreferencias[] = {
    {u"CajaVentas", Clase::Bandera, &gCajaVentas},
    {u"PagoConDocsVenta", Clase::Bandera, &gPagoConDocsVenta},
    {u"CreditoAutomatico", Clase::Bandera, &gCreditoAutomatico},
    {u"CashDrawer", Clase::Bandera, &gCashDrawer},
    {u"ClienteAlPie", Clase::Bandera, &gClienteAlPie},
    {u"ImpresoraPOS", Clase::Bandera, &gImpresoraPOS},
    {u"VentaSinExist", Clase::Bandera, &gVentaSinExist},
    {u"TipoPagoVenta", Clase::Bandera, &gTipoPagoVenta},
    {u"Ruteros", Clase::Bandera, &gRuteros},
    {u"FacturarVendedor", Clase::Bandera, &gFacturarVendedor},
    {u"FacturarCliente", Clase::Bandera, &gFacturarCliente},
    {u"CargarDifProd", Clase::Bandera, &gCargarDifProd},
    {u"NoVideo", Clase::BanderaInvertida, &gNoVideo},
    {u"OrdenEnEspera", Clase::Bandera, &gOrdenEnEspera},
    {u"ReciboCaja", Clase::Bandera, &gReciboCaja},
    {u"ExistenciasUBase", Clase::Bandera, &gExistenciasUBase},
    {u"SalaDeVentaVendedor", Clase::Bandera, &gSalaDeVentaVendedor},
    {u"CostoExclusivo", Clase::Bandera, &gCostoExclusivo},
    {u"IniciarVentaAuto", Clase::Bandera, &gIniciarVentaAuto},
    {u"NumerosDeSerie", Clase::Bandera, &gNumerosDeSerie},
    {u"OpcionesDeEntrega", Clase::Bandera, &gOpcionesDeEntrega},
    {u"PesoDeProductos", Clase::Bandera, &gPesoDeProductos},
    {u"NumSerieRango", Clase::Bandera, &gNumSerieRango},
    {u"CostoPromedio", Clase::Bandera, &gCostoPromedio},
    {u"CostoMayor", Clase::Bandera, &gCostoMayor},
    {u"ImpuestoVentas", Clase::Monto, &gImpuestoVentas},
    {u"FormulaPrecio", Clase::Texto, &gFormulaPrecio},
    {u"FormulaGanancia", Clase::Texto, &gFormulaGanancia},
    {u"Despacho", Clase::Bandera, &gDespacho},
    {u"NoCentavos", Clase::Bandera, &gNoCentavos},
    {u"FormulaComision", Clase::Texto, &gFormulaComision},
    {u"Comision", Clase::Bandera, &gComision},
    {u"Financiamiento", Clase::Bandera, &gFinanciamiento},
    {u"Consolidar", Clase::Bandera, &gConsolidar},
    {u"DifAhorroDesc", Clase::Bandera, &gDifAhorroDesc},
    {u"CodigoCliente", Clase::Bandera, &gCodigoCliente},
    {u"DiasCredito", Clase::Bandera, &gDiasCredito},
    {u"PreciosBase", Clase::Bandera, &gPreciosBase},
    {u"DocPredVenta", Clase::Texto, &gDocPredVenta},
    {u"NumSerieSinExist", Clase::Bandera, &gNumSerieSinExist},
    {u"PreciosDiscresion", Clase::Bandera, &gPreciosDiscresion},
    {u"CotizacionNueva", Clase::Bandera, &gCotizacionNueva},
    {u"CambioTipoCliente", Clase::Bandera, &gCambioTipoCliente},
    {u"BusqNit", Clase::Bandera, &gBusqNit},
    {u"VarianteMaxPrecio", Clase::Monto, &gVarianteMaxPrecio},
    {u"DiscresionDescuento", Clase::Bandera, &gDiscresionDescuento},
    {u"DescripProductos", Clase::Bandera, &gDescripProductos},
    {u"NotasObservaciones", Clase::Bandera, &gNotasObservaciones},
    {u"ImpresionPosterior", Clase::Bandera, &gImpresionPosterior},
    {u"CodigoVendedor", Clase::Bandera, &gCodigoVendedor},
    {u"Familias", Clase::Bandera, &gFamilias},
    {u"ColCombo", Clase::Bandera, &gColCombo},
    {u"Derivados", Clase::Bandera, &gDerivados},
    {u"CodBar", Clase::Bandera, &gCodBar},
    {u"Lotes", Clase::Bandera, &gLotes},
    {u"OrdenesCompra", Clase::Bandera, &gOrdenesCompra},
    {u"DiscresionServicios", Clase::Bandera, &gDiscresionServicios},
    {u"SinPrecios", Clase::Bandera, &gSinPrecios},
    {u"Produccion", Clase::Bandera, &gProduccion},
    {u"CMinPrecios", Clase::Bandera, &gCMinPrecios},
    {u"DescripFamilias", Clase::TextoPredeterminado, &gDescripFamilias, u"Familia"},
    {u"DescripMarcas", Clase::TextoPredeterminado, &gDescripMarcas, u"Marca"},
    {u"Cotizaciones", Clase::Bandera, &gCotizaciones},
    {u"Vendedores", Clase::Bandera, &gVendedores},
    {u"Descuento", Clase::Bandera, &gDescuento},
    {u"GastosCompras", Clase::Bandera, &gGastosCompras},
    {u"Taller", Clase::Bandera, &gTaller},
    {u"Garantias", Clase::Bandera, &gGarantias},
    {u"CreditoFast", Clase::Bandera, &gCreditoFast},
    {u"ListaPreciosH", Clase::Bandera, &gListaPreciosH},
    {u"ForzarCodigoV", Clase::Bandera, &gForzarCodigoV},
    {u"SincroSucursales", Clase::Bandera, &gSincroSucursales},
    {u"EdicionReducida", Clase::Bandera, &gEdicionReducida},
    {u"NoPreciosLista", Clase::Bandera, &gNoPreciosLista},
    {u"EliminacionSinClave", Clase::Bandera, &gEliminacionSinClave},
    {u"SincroCentral", Clase::Bandera, &gSincroCentral},
    {u"VariarSubTotal", Clase::Bandera, &gVariarSubTotal},
    {u"VariacionPrecio", Clase::Real, &gVariacionPrecio},
    {u"DetalleCombo", Clase::Bandera, &gDetalleCombo},
    {u"CodigoAutoNum", Clase::Bandera, &gCodigoAutoNum},
    {u"PrecioComboDetalle", Clase::Bandera, &gPrecioComboDetalle},
    {u"FechaProveedorG", Clase::Bandera, &gFechaProveedorG},
    {u"DescripServicios", Clase::Bandera, &gDescripServicios},
    {u"DocPredCaja", Clase::Texto, &gDocPredCaja},
    {u"VentaClienteMora", Clase::Bandera, &gVentaClienteMora},
    // The station's own, after the shop's 85.
    {u"CodigosEquivalentes", Clase::Bandera, &gCodigosEquivalentes},
    {u"PesablesPrefijos", Clase::Texto, &gPesablesPrefijos},
    {u"PesablesFormato", Clase::TextoPredeterminado, &gPesablesFormato, u"PPIIIIIVVVVVC"},
    {u"PesablesValor", Clase::TextoPredeterminado, &gPesablesValor, u"1"},
    {u"HablarPrecio", Clase::Bandera, &gHablarPrecio},
    {u"PantallaEspera", Clase::Real, &gPantallaEspera},
};
// A row added or removed has to be counted here too. Its place matters as well: when a key fails,
// the keys after it are not read.
static_assert(std::size(kPreferencias) == 85 + 6);

bool enBlanco(const QString &texto)
{
    // An empty text counts as blank, since all_of is true for an empty range; a tab does not.
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c == u' '; });
}

// Replaces the text only when it is blank: for DescripFamilias, "" and "  " become "Familia",
// while "Rubro" stays. A second call changes nothing, so CargarPreferencias can run it again over
// captions that asignar has already filled.
void ponerPredeterminado(const Preferencia &p)
{
    QString &texto = *std::get<QString *>(p.destino);
    if (enBlanco(texto))
        texto = QString::fromUtf16(p.predeterminado);
}

// Converts the stored text by the key's kind. A conversion that fails
// raises before anything is stored, so the key keeps its starting value.
void asignar(const Preferencia &p, const QString &texto)
{
    switch (p.clase) {
    case Clase::Bandera:
        // Only the exact text "1" sets the flag; "01", " 1" and "True" do not. Any other text
        // leaves the flag as it was and does not clear it.
        if (texto == u"1")
            *std::get<bool *>(p.destino) = true;
        break;
    case Clase::BanderaInvertida:
        // Everything but "1" sets this flag, and so does the empty text that Buscar returns for a
        // missing row or a NULL. A shop without the NoVideo row therefore loads gNoVideo as true.
        if (texto != u"1")
            *std::get<bool *>(p.destino) = true;
        break;
    case Clase::Texto:
        *std::get<QString *>(p.destino) = texto;
        break;
    case Clase::TextoPredeterminado:
        *std::get<QString *>(p.destino) = texto;
        // Runs after the assignment because it judges what the destination now holds.
        ponerPredeterminado(p);
        break;
    case Clase::Monto:
        *std::get<Importe *>(p.destino) = Importe::desdeDouble(LeerNumeroInicial(texto));
        break;
    case Clase::Real:
        *std::get<double *>(p.destino) = LeerNumeroInicial(texto);
        break;
    }
}
// The user sees nothing of it, but the journal must say why the shop's
// preferences are missing: one line, with the key the loading stopped at.
void AvisarCargaFallida(const char16_t *clave, const QString &error)
{
    // simplified() folds the line breaks of a driver's message into spaces, which keeps the notice
    // on one line. Both values go in with one arg() call, so a "%1" inside the message is not
    // taken for a place mark.
    const QString linea = u"Preferencias sin cargar desde \"%1\": %2"_s.arg(
        QString::fromUtf16(clave), error.simplified());
    // The text travels as an argument, never as the format, so a percent sign in it prints as it
    // is.
    std::fprintf(stderr, "%s\n", qUtf8Printable(linea));
    std::fflush(stderr);
}
} // namespace

void CargarPreferencias()
{
    // Carries the finding out of the handler, so that the table is created after the try block and
    // an error in creating it reaches the caller.
    bool sinTabla = false;
    // Declared outside the try so that the handlers can name the key. It is still null if the
    // DatoPorClave constructor throws, and the journal line then shows an empty name.
    const char16_t *clave = nullptr;
    try {
        // One object for the whole loop: on SQLite the keys share a single prepared statement,
        // while a server gets one query per key.
        DatoPorClave valor(u"Preferencias"_s, u"Valor"_s, u"Propiedad"_s);
        for (const Preferencia &p : kPreferencias) {
            clave = p.clave;
            // An exception from the lookup or the conversion leaves the loop here, with this key
            // and the later ones at their earlier values.
            asignar(p, valor.Buscar(QString::fromUtf16(p.clave)));
        }
    } catch (const ErrorSistema &e) {
        // A missing table is not written to the journal, because it is dealt with below; any other
        // number is.
        sinTabla = e.numero() == NumeroError::TablaInexistente;
        if (!sinTabla)
            AvisarCargaFallida(clave, e.texto());
    } catch (const std::exception &e) {
        // Dropped like any other failure: what is loaded stays loaded.
        AvisarCargaFallida(clave, QString::fromLocal8Bit(e.what()));
    }
    // Loading may have stopped before the captions: they must never be empty.
    for (const Preferencia &p : kPreferencias)
        if (p.clase == Clase::TextoPredeterminado)
            ponerPredeterminado(p);
    // Comes after the captions, so they are filled even if the creation throws. The new table has
    // no rows, and this call does not read it.
    if (sinTabla)
        CrearTablaPreferencias();
}

void PruebaPreferencias::Restablecer()
{
    // visit calls the lambda with the pointer type the row holds, and the braces make that type's
    // empty value: false, an empty text or zero. Captions with a default end up empty too, until
    // CargarPreferencias runs again. A row added to the array is reset without any change here.
    for (const Preferencia &p : kPreferencias)
        std::visit([](auto *destino) { *destino = std::remove_pointer_t<decltype(destino)>{}; },
                   p.destino);
}
