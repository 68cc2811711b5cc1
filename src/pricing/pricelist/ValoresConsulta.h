#pragma once

#include "pricing/pricelist/ListaPrecios.h"

// The consultation window's values of the article on the screen: its price
// list, its cost (the formulas' COSTO) and the price shown in the price box.
// The window owns one; the formula variables read it at request time.
struct ValoresConsulta {
    ListaPrecios rsListaPrecios;
    double CostoProducto = 0;
    double PrecioProducto = 0;

    // The screen reset's part: a new, empty list and both numbers 0.
    void Reiniciar();
};
