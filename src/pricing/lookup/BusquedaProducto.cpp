#include "pricing/lookup/BusquedaProducto.h"

#include "base/CodigosTecla.h"
#include "base/ErrorSistema.h"
#include "data/client/LecturaConjunta.h"
#include "data/database/SentenciasEscaneo.h"
#include "pricing/AwkPrecio_PedirVariable.h"
#include "pricing/CalcularFilaPrecio.h"
#include "pricing/FormatoImporte.h"

using namespace Qt::StringLiterals;

namespace
{
const auto TextoProducto =
    u"Select IdTipo, IdFamilia, Familia, IdMarca, Marca, IdProducto, Codigo, Producto, "
    u"Descripcion, Costo, UBase, Estado, CodBar, Valor1 From VWProductos "
    u"Where CodBar = ? AND Estado = 1"_s;

const auto TextoPrecios =
    u"Select Precios.IdPrecio, Precio, IdProSer, IdDerivado, IdTipoC, IdTipo, TipoP, CMin, "
    u"Estado, Descripcion, Case Pred When -1 then -1 Else 0 end Pred, TipoPago, "
    u"Case Pred When -1 then -1 else Pred end IdPrecioBase, PrecioBase, TipoPPrecioBase, "
    u"IdPrecioBase2 From Precios LEFT JOIN (Select IdPrecio, Precio as PrecioBase, "
    u"TipoP as TipoPPrecioBase, Pred as IdPrecioBase2 From Precios) PreciosBase "
    u"ON Precios.Pred = PreciosBase.IdPrecio Where IdProSer = ? AND IdDerivado = 0 "
    u"and IdTipo = ? ORDER BY Precios.IdPrecio"_s;

// The product statement's columns, in the order of its select list.
namespace Columna
{
enum : int {
    IdTipo,
    IdFamilia,
    Familia,
    IdMarca,
    Marca,
    IdProducto,
    Codigo,
    Producto,
    Descripcion,
    Costo,
    UBase,
    Estado,
    CodBar,
    Valor1
};
} // namespace Columna

QString Texto(const QVariant &valor)
{
    return valor.isNull() ? QString() : valor.toString();
}

std::optional<qint16> Entero16(const QVariant &valor)
{
    if (valor.isNull())
        return std::nullopt;
    const qlonglong n = valor.toLongLong();
    if (n < -32768 || n > 32767)
        throw ErrorSistema(NumeroError::Desbordamiento, u"Desbordamiento"_s);
    return qint16(n);
}
} // namespace

BusquedaProducto::BusquedaProducto()
{
    m_awk.setPedirVariable([this](QString &nombre, double &valor, qint16 &atendida) {
        AwkPrecio_PedirVariable(m_valores, nombre, valor, atendida);
    });
}

ArticuloConsultado BusquedaProducto::Buscar(const QString &codigo, const Aviso &avisoDado)
{
    // The article and its prices read in one read of the file, ended before
    // the window is told anything: it may wait on the customer meanwhile.
    LecturaConjunta lectura;
    Aviso aviso;
    if (avisoDado)
        aviso = [&](const ArticuloConsultado &hastaAhora, Parada parada) {
            lectura.Terminar();
            avisoDado(hastaAhora, parada);
        };
    std::optional<CodigoPesable> pesable;
    std::optional<FilasLeidas> juntas = m_otrasFormas.BuscarConFormas(codigo);
    // Only the first article found is shown.
    FilasLeidas filas = juntas ? std::move(*juntas) : LeerPrimera(TextoProducto, {codigo});
    if (!juntas && filas.isEmpty() && m_otrasFormas.Activas())
        filas = m_otrasFormas.Buscar(codigo, pesable);
    ArticuloConsultado articulo;
    if (filas.isEmpty())
        return articulo;
    const std::span<const QVariant> producto = filas.fila(0);
    articulo.encontrado = true;
    articulo.familia = Texto(producto[Columna::Familia]);
    articulo.marca = Texto(producto[Columna::Marca]);
    articulo.codigo = Texto(producto[Columna::CodBar]);
    articulo.producto = Texto(producto[Columna::Producto]);
    articulo.descripcion = Texto(producto[Columna::Descripcion]);
    articulo.habil = producto[Columna::Estado].toLongLong() == 1;
    try {
        CalcularPrecios(articulo, producto, aviso);
    } catch (...) {
        if (aviso)
            aviso(articulo, Parada::Fallo);
        throw;
    }
    if (pesable) {
        const std::optional<double> porKilo =
            articulo.precio ? std::optional(articulo.precio->importe) : std::nullopt;
        articulo.precio = m_otrasFormas.Mostrar(*pesable, articulo.descripcion, porKilo);
    }
    return articulo;
}

void BusquedaProducto::CalcularPrecios(ArticuloConsultado &articulo,
                                       std::span<const QVariant> producto, const Aviso &aviso)
{
    const std::optional<qint16> IdTipo = Entero16(producto[Columna::IdTipo]);
    m_valores.CostoProducto = producto[Columna::Costo].toDouble(); // NULL is 0

    // A NULL id or type binds NULL, which no price row equals.
    const QVariant &IdProducto = producto[Columna::IdProducto];
    const FilasLeidas filas =
        LeerValores(TextoPrecios, {IdProducto.isNull() ? QVariant() : IdProducto.toLongLong(),
                                   IdTipo ? QVariant(int(*IdTipo)) : QVariant()});
    // The last row with a price is the one shown: its text is written once,
    // when the article is shown, before the loop is done only if it stops.
    std::optional<double> ultimo;
    const auto mostrar = [&] {
        if (ultimo && (!articulo.precio || articulo.precio->importe != *ultimo))
            articulo.precio = PrecioMostrado{*ultimo, TextoMoneda(*ultimo)};
    };
    const auto avisar = [&] {
        articulo.errorFormula = true;
        mostrar();
        if (aviso)
            aviso(articulo, Parada::ErrorFormula);
    };
    try {
        for (qsizetype i = 0; i < filas.size(); ++i) {
            CalcularFilaPrecio(filas.fila(i), m_valores, m_awk, avisar);
            const CampoImporte &precio = m_valores.rsListaPrecios.Actual()->Precio;
            if (!precio.has_value())
                continue; // no price for this row: the box keeps what it shows
            m_valores.PrecioProducto = precio.value().aDouble();
            ultimo = m_valores.PrecioProducto;
        }
    } catch (...) {
        mostrar();
        throw;
    }
    mostrar();
}
