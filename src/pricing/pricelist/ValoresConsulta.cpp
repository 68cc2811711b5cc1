/*
 * Empties the values between articles; ListaPrecios cannot remove records, so a new list replaces
 * it.
 */
#include "pricing/pricelist/ValoresConsulta.h"

void ValoresConsulta::Reiniciar()
{
    rsListaPrecios = ListaPrecios();
    CostoProducto = 0;
    PrecioProducto = 0;
}
