#pragma once

#include "pricing/ComprobarErrorFormula.h"

#include <QVariant>

#include <span>

class AwkPrecio;
struct ValoresConsulta;

// The price statement's columns (BusquedaProducto.cpp), in the order of its
// select list.
namespace ColumnaPrecio
{
enum : int {
    IdPrecio,
    Precio,
    IdProSer,
    IdDerivado,
    IdTipoC,
    IdTipo,
    TipoP,
    CMin,
    Estado,
    Descripcion,
    Pred,
    TipoPago,
    IdPrecioBase,
    PrecioBase,
    TipoPPrecioBase,
    IdPrecioBase2
};
} // namespace ColumnaPrecio

// One price row of the shown article: appends its record to the price list
// and fills it in this order (the evaluator's variable requests read the
// current record, so each input is stored before the result that needs it is
// read): IdPrecio and TipoP, TipoPago (0 for NULL), IdPrecioBase (0 for none),
// the base amount by the base's type, the sale price by the row's type (with
// the formula error check after types 1 and 2, which calls aviso on a wrong
// formula), then the copied columns.
//
// Data that gives no price leaves the record's Precio empty: a row of type 3
// without a base amount or discount, a base of type 3 whose own base is NULL,
// 0, -1 or missing, an unknown type. No row raises an error of its own.
using FilaPrecio = std::span<const QVariant>;
void CalcularFilaPrecio(FilaPrecio fila, ValoresConsulta &valores, AwkPrecio &AwkPrecio,
                        const AvisoErrorFormula &aviso);
