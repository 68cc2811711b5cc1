#pragma once

#include <cstdint>
#include <string>

// The statements the station sends for one scan, word for word. The floor
// prepares them once with parameters where the station pastes numbers.
namespace ConsultasEstacion
{

inline constexpr const char *kProducto =
    "select IdTipo, IdFamilia, Familia, IdMarca, Marca, IdProducto, Codigo, Producto, "
    "Descripcion, Costo, UBase, Estado, CodBar, Valor1 from VWProductos "
    "where CodBar = ? and Estado = 1";

inline constexpr const char *kPreciosInicio =
    "Select Precios.IdPrecio, Precio, IdProSer, IdDerivado, IdTipoC, IdTipo, TipoP, CMin, "
    "Estado, Descripcion, Case Pred When -1 then -1 Else 0 end Pred, TipoPago, "
    "Case Pred When -1 then -1 else Pred end IdPrecioBase, PrecioBase, TipoPPrecioBase, "
    "IdPrecioBase2 From Precios LEFT JOIN (Select IdPrecio, Precio as PrecioBase, "
    "TipoP as TipoPPrecioBase, Pred as IdPrecioBase2 From Precios) PreciosBase "
    "ON Precios.Pred = PreciosBase.IdPrecio Where IdProSer = ";
inline constexpr const char *kPreciosMedio = " AND IdDerivado = 0 and IdTipo = ";
inline constexpr const char *kPreciosFin = " ORDER BY Precios.IdPrecio";

inline constexpr const char *kDatoInicio = "select Precio as ElDato from Precios where IdPrecio=";
inline constexpr const char *kDatoFin = ";";

// Column positions in the price query's rows.
enum ColumnaPrecio { kTipoPPrecioBase = 14, kIdPrecioBase = 12, kIdPrecioBase2 = 15 };

inline std::string Precios(const std::string &idProducto, const std::string &idTipo)
{
    return kPreciosInicio + idProducto + kPreciosMedio + idTipo + kPreciosFin;
}

inline std::string Dato(const std::string &idPrecio)
{
    return kDatoInicio + idPrecio + kDatoFin;
}

} // namespace ConsultasEstacion
