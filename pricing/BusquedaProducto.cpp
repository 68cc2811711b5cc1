/*
 * Turns a scanned bar code into a filled consultation screen. txtCodBar_KeyPress runs the product
 * query and, when a row comes back, MostrarProducto fills the boxes, runs the price query with
 * that product's id and type, and hands the rows one by one to CalcularFilaPrecio. Both queries
 * are prepared once by Preparar and rebound for later scans. The product rows travel in
 * m_rsProducto, which must hold at least one row when MostrarProducto is called.
 */
#include "pricing/BusquedaProducto.h"

#include "platform/CajaTexto.h"
#include "pricing/CalcularFilaPrecio.h"
#include "pricing/FormatoImporte.h"
#include "screen/ValoresConsulta.h"
#include "startup/BaseDatos.h"
#include "startup/ErrorSistema.h"

#include <QCheckBox>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace
{
const auto TextoProducto =
    u"Select IdTipo, IdFamilia, Familia, IdMarca, Marca, IdProducto, Codigo, Producto, "
    u"Descripcion, Costo, UBase, Estado, CodBar, Valor1 From VWProductos "
    u"Where CodBar = ? AND Estado = 1"_s;

// The LEFT JOIN looks up the price that Pred points to and adds its amount as PrecioBase; a row
// whose Pred matches no IdPrecio still comes back, with NULL in the base columns. The order by
// IdPrecio matters too: it settles which amount MostrarProducto writes last.
const auto TextoPrecios =
    u"Select Precios.IdPrecio, Precio, IdProSer, IdDerivado, IdTipoC, IdTipo, TipoP, CMin, "
    u"Estado, Descripcion, Case Pred When -1 then -1 Else 0 end Pred, TipoPago, "
    u"Case Pred When -1 then -1 else Pred end IdPrecioBase, PrecioBase, TipoPPrecioBase, "
    u"IdPrecioBase2 From Precios LEFT JOIN (Select IdPrecio, Precio as PrecioBase, "
    u"TipoP as TipoPPrecioBase, Pred as IdPrecioBase2 From Precios) PreciosBase "
    u"ON Precios.Pred = PreciosBase.IdPrecio Where IdProSer = ? AND IdDerivado = 0 "
    u"and IdTipo = ? ORDER BY Precios.IdPrecio"_s;

QString Texto(const QSqlRecord &fila, const QString &campo)
{
    const QVariant valor = fila.value(campo);
    return valor.isNull() ? QString() : valor.toString();
}

// NULL stays distinct from 0, and a number outside 16 bits raises the overflow error instead of
// wrapping: 32767 passes, 32768 throws.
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

BusquedaProducto::BusquedaProducto(PantallaConsulta pantalla, QObject *padre)
    : QObject(padre), m_pantalla(std::move(pantalla))
{
}

void BusquedaProducto::Preparar()
{
    if (m_preparada)
        return;
    m_consultaProducto = PrepararConsulta(TextoProducto);
    m_consultaPrecios = PrepararConsulta(TextoPrecios);
    // Decimals as numbers, as the shared lookup reads them.
    m_consultaProducto.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    m_consultaPrecios.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    // Set last, so that if a step above throws, the next call prepares both statements again.
    m_preparada = true;
}

void BusquedaProducto::txtCodBar_KeyPress(qint16 KeyAscii)
{
    const QString codigo = SinBlancos(m_pantalla.txtCodBar->Text());
    if (KeyAscii != 13 || codigo.isEmpty())
        return;
    // Stopped here and started again after the display, so the timer cannot fire in between and
    // its interval counts in full from the end of the lookup.
    m_pantalla.tmrUno->stop();
    m_pantalla.txtCodBar->setText(codigo);
    Preparar();
    m_consultaProducto.bindValue(0, codigo);
    m_rsProducto = LeerFilas(m_consultaProducto);
    if (m_rsProducto.isEmpty()) {
        m_pantalla.LimpiarPantalla();
        m_pantalla.txtProducto->setText(NoEncontrado);
    } else {
        MostrarProducto();
        m_pantalla.txtCodBar->setText(QString());
        m_pantalla.txtCodBar->setFocus();
    }
    m_pantalla.tmrUno->start();
}

void BusquedaProducto::MostrarProducto()
{
    const QSqlRecord &producto = m_rsProducto.constFirst();
    ValoresConsulta &valores = *m_pantalla.Valores;
    m_pantalla.txtFamilia->setText(Texto(producto, u"Familia"_s));
    m_pantalla.txtMarca->setText(Texto(producto, u"Marca"_s));
    m_pantalla.txtCodigo->setText(Texto(producto, u"CodBar"_s));
    m_pantalla.txtProducto->setText(Texto(producto, u"Producto"_s));
    m_pantalla.txtDescripcion->setText(Texto(producto, u"Descripcion"_s));
    m_IdTipoProducto = Entero16(producto.value(u"IdTipo"_s));
    valores.CostoProducto = producto.value(u"Costo"_s).toDouble(); // NULL is 0
    m_pantalla.chkHabil->setChecked(producto.value(u"Estado"_s).toLongLong() == 1);

    // Returns at once after a scan, which has already prepared both statements.
    Preparar();
    // A NULL id or type binds NULL, which no price row equals.
    const QVariant IdProducto = producto.value(u"IdProducto"_s);
    m_consultaPrecios.bindValue(0, IdProducto.isNull() ? QVariant() : IdProducto.toLongLong());
    m_consultaPrecios.bindValue(1,
                                m_IdTipoProducto ? QVariant(int(*m_IdTipoProducto)) : QVariant());
    m_rsPrecios = LeerFilas(m_consultaPrecios);
    for (const QSqlRecord &fila : std::as_const(m_rsPrecios)) {
        CalcularFilaPrecio(fila, valores, *m_pantalla.AwkPrecio);
        // CalcularFilaPrecio leaves its result in the current row of rsListaPrecios, so the amount
        // is read from there. Later rows overwrite earlier ones: amounts of 10, none and 12 leave
        // 12 in the box.
        const CampoImporte &precio = valores.rsListaPrecios.Actual()->Precio;
        if (!precio.has_value())
            continue; // no price for this row: the box keeps what it shows
        valores.PrecioProducto = precio.value().aDouble();
        m_pantalla.txtPrecio->setText(TextoMoneda(valores.PrecioProducto));
    }
    for (CajaTexto *caja :
         {m_pantalla.txtCodigo, m_pantalla.txtProducto, m_pantalla.txtFamilia, m_pantalla.txtMarca})
        caja->setListaTeclasSiguiente(u"{Down},{Enter}"_s);
}
