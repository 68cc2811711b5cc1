/*
 * Finds an article by forms of a code other than the exact one, and works out the price to show
 * for a scale's code. The lookups load the preferences themselves; a code that reads as a scale's
 * is settled before equivalent forms are considered. Buscar hands the parsed code back through
 * pesable, for Mostrar to use once the price rows are computed. Mostrar does not load the
 * preferences, so it has to follow a lookup.
 */
#include "pricing/lookup/OtrasFormas.h"

#include "data/state/PreferenciasEstacion.h"
#include "data/state/mdlPrincipal.h"
#include "pricing/FormatoImporte.h"
#include "pricing/RedondearPrecio.h"
#include "pricing/codes/CodigoGtin.h"
#include "pricing/codes/PrecioPesado.h"

using namespace Qt::StringLiterals;

void OtrasFormas::Leer()
{
    // The scale settings are kept from the first read, so a later change to their globals has no
    // effect here; gCodigosEquivalentes is read afresh on each call.
    if (m_leidas)
        return;
    m_pesables = LeerAjustesPesables(gPesablesPrefijos, gPesablesFormato, gPesablesValor);
    m_leidas = true;
}

bool OtrasFormas::Activas()
{
    Leer();
    return gCodigosEquivalentes || m_pesables.Activos();
}

FilasLeidas OtrasFormas::Buscar(const QString &codigo, std::optional<CodigoPesable> &pesable)
{
    Leer();
    pesable.reset();
    if (const std::optional<CodigoPesable> leido = LeerCodigoPesable(codigo, m_pesables)) {
        FilasLeidas filas = m_consulta.Buscar({leido->conValorCero, leido->prefijoArticulo});
        // pesable stays empty unless rows were found. A scale's code without an article returns
        // the empty rows and does not go on to the equivalent forms.
        if (!filas.isEmpty())
            pesable = leido;
        return filas;
    }
    if (!gCodigosEquivalentes)
        return {};
    const QStringList formas = FormasEquivalentes(codigo);
    return formas.isEmpty() ? FilasLeidas() : m_consulta.Buscar(formas);
}

std::optional<FilasLeidas> OtrasFormas::BuscarConFormas(const QString &codigo)
{
    Leer();
    if (!gCodigosEquivalentes || LeerCodigoPesable(codigo, m_pesables))
        return std::nullopt;
    QStringList formas = FormasEquivalentes(codigo);
    if (formas.isEmpty())
        return std::nullopt;
    formas.prepend(codigo);
    return m_consulta.Buscar(formas);
}

std::optional<PrecioMostrado> OtrasFormas::Mostrar(const CodigoPesable &pesable,
                                                   QString &descripcion,
                                                   std::optional<double> porKilo)
{
    const QLocale regional;
    if (m_pesables.valor == AjustesPesables::Valor::Precio) {
        const double precio = ImporteDeCentavos(pesable.valor).aDouble();
        return PrecioMostrado{precio, TextoMoneda(precio, regional)};
    }
    if (!porKilo)
        return std::nullopt;
    const Importe unitario = ImporteMoneda(*porKilo, regional);
    Importe total = PrecioDelPeso(unitario, pesable.valor);
    // Only the total goes through the rounding; the price per kilogram in the description keeps
    // its cents.
    if (gNoCentavos)
        RedondearPrecio(total);
    descripcion += u'\n' + TextoKilos(pesable.valor, regional) + u" kg a "_s +
                   TextoMoneda(unitario.aDouble(), regional) + u" el kg"_s;
    return PrecioMostrado{total.aDouble(), TextoMoneda(total.aDouble(), regional)};
}
