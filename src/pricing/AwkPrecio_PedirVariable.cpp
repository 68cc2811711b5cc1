/*
 * Gives a formula the current value of a variable, turning stored percentages into fractions.
 */
#include "pricing/AwkPrecio_PedirVariable.h"

#include "data/state/mdlPrincipal.h"
#include "pricing/pricelist/ValoresConsulta.h"

using namespace Qt::StringLiterals;

namespace
{
void responder(const CampoImporte &campo, double divisor, double &ValorVariable, qint16 &Atendida)
{
    // Atendida is already 0 here, so an empty field counts as unanswered.
    if (!campo.has_value())
        return;
    ValorVariable = campo.value().aDouble() / divisor;
    Atendida = 1;
}
} // namespace

void AwkPrecio_PedirVariable(const ValoresConsulta &valores, const QString &NombreVariable,
                             double &ValorVariable, qint16 &Atendida)
{
    Atendida = 0;
    const QString nombre = NombreVariable.toUpper();
    // May be null; COSTO and IMPUESTO are answered without a record.
    const RegistroPrecio *actual = valores.rsListaPrecios.Actual();
    if (nombre == u"COSTO"_s) {
        ValorVariable = valores.CostoProducto;
        Atendida = 1;
    } else if (nombre == u"GANANCIA"_s) {
        // Equiv holds a percentage: 25 is handed over as 0.25, the reverse of the *100 applied
        // when a margin is stored.
        if (actual)
            responder(actual->Equiv, 100.0, ValorVariable, Atendida);
    } else if (nombre == u"PRECIO"_s) {
        if (actual)
            responder(actual->Precio, 1.0, ValorVariable, Atendida);
    } else if (nombre == u"IMPUESTO"_s) {
        ValorVariable = gImpuestoVentas.aDouble() / 100.0;
        Atendida = 1;
    }
}
