/*
 * Looks a scanned code up in the products view and, when that gives nothing, through
 * m_otrasFormas, then shows what was found. Control runs from txtCodBar_KeyPress to
 * MostrarProducto and, for the price rows, to CalcularFilaPrecio, whose amounts reach the price
 * box and m_precioMostrado. m_pesable and m_precioMostrado describe the last lookup alone, so both
 * are cleared before the result is known. Consultado goes out last, when the boxes and
 * PrecioMostrado already hold the new result.
 */
#include "pricing/lookup/BusquedaProducto.h"

#include "base/CodigosTecla.h"
#include "base/ErrorSistema.h"
#include "controls/CajaTexto.h"
#include "dialog/MostrarMensaje.h"
#include "pricing/CalcularFilaPrecio.h"
#include "pricing/FormatoImporte.h"
#include "screen/pricelist/ValoresConsulta.h"
#include "startup/database/BaseDatos.h"
#include "startup/database/SentenciasEscaneo.h"

#include <QCheckBox>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace
{
const auto TextoProducto =
    u"Select IdTipo, IdFamilia, Familia, IdMarca, Marca, IdProducto, Codigo, Producto, "
    u"Descripcion, Costo, UBase, Estado, CodBar, Valor1 From VWProductos "
    u"Where CodBar = ? AND Estado = 1"_s;

// A row with Pred 7 takes the amount of price 7 as PrecioBase and comes back with Pred 0 and
// IdPrecioBase 7; a row with Pred -1 keeps -1 in both. The LEFT JOIN keeps rows without a matching
// base price, with NULL in its columns.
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
// MostrarProducto indexes the row with these, so a column added, removed or moved in TextoProducto
// needs the same change here. Costo, for example, is 9 because nine columns stand before it.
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

// Keeps NULL apart from 0 and throws for a number that 16 bits cannot hold, such as 32768, so that
// no wrapped type reaches the price query.
std::optional<qint16> Entero16(const QVariant &valor)
{
    if (valor.isNull())
        return std::nullopt;
    const qlonglong n = valor.toLongLong();
    if (n < -32768 || n > 32767)
        throw ErrorSistema(NumeroError::Desbordamiento, u"Desbordamiento"_s);
    return qint16(n);
}
// The wrong formula's message, shown while the row is computed; the answer is
// ignored.
void AvisarErrorFormula()
{
    MostrarMensaje(TextoErrorFormula, BotonesMensaje::Exclamacion, QString());
}
} // namespace

BusquedaProducto::BusquedaProducto(PantallaConsulta pantalla, QObject *padre)
    : QObject(padre), m_pantalla(std::move(pantalla))
{
}

void BusquedaProducto::txtCodBar_KeyPress(qint16 KeyAscii, const QString &texto)
{
    const QString codigo = SinBlancos(texto);
    if (KeyAscii != Caracter::Intro || codigo.isEmpty())
        return;
    m_pantalla.tmrUno->stop();
    m_pantalla.txtCodBar->setText(codigo);
    m_rsProducto = LeerValores(TextoProducto, {codigo});
    m_pesable.reset();
    m_precioMostrado.reset();
    // The other forms are tried only when the plain bar code finds nothing and they are active.
    // m_pesable goes in empty; if it holds a value afterwards, the extra display step below runs.
    if (m_rsProducto.isEmpty() && m_otrasFormas.Activas())
        m_rsProducto = m_otrasFormas.Buscar(codigo, m_pesable);
    if (m_rsProducto.isEmpty()) {
        m_pantalla.LimpiarPantalla();
        m_pantalla.txtProducto->setText(NoEncontrado);
    } else {
        MostrarProducto();
        // Has to follow MostrarProducto, which writes the same price and description boxes and
        // sets the amount passed in here. The value returned replaces that amount.
        if (m_pesable)
            m_precioMostrado = m_otrasFormas.Mostrar(*m_pesable, m_pantalla.txtPrecio,
                                                     m_pantalla.txtDescripcion, m_precioMostrado);
        m_pantalla.txtCodBar->setText(QString());
        m_pantalla.txtCodBar->setFocus();
    }
    m_pantalla.tmrUno->start();
    emit Consultado();
}

void BusquedaProducto::MostrarProducto()
{
    const std::span<const QVariant> producto = m_rsProducto.fila(0);
    ValoresConsulta &valores = *m_pantalla.Valores;
    m_pantalla.txtFamilia->setText(Texto(producto[Columna::Familia]));
    m_pantalla.txtMarca->setText(Texto(producto[Columna::Marca]));
    m_pantalla.txtCodigo->setText(Texto(producto[Columna::CodBar]));
    m_pantalla.txtProducto->setText(Texto(producto[Columna::Producto]));
    m_pantalla.txtDescripcion->setText(Texto(producto[Columna::Descripcion]));
    m_IdTipoProducto = Entero16(producto[Columna::IdTipo]);
    valores.CostoProducto = producto[Columna::Costo].toDouble(); // NULL is 0
    m_pantalla.chkHabil->setChecked(producto[Columna::Estado].toLongLong() == 1);

    // A NULL id or type binds NULL, which no price row equals.
    const QVariant &IdProducto = producto[Columna::IdProducto];
    // The values fill the question marks in order: IdProSer first, then IdTipo.
    m_rsPrecios = LeerValores(TextoPrecios,
                              {IdProducto.isNull() ? QVariant() : IdProducto.toLongLong(),
                               m_IdTipoProducto ? QVariant(int(*m_IdTipoProducto)) : QVariant()});
    // AvisarErrorFormula can show a message in the middle of the loop; this local handle keeps the
    // rows being walked even if m_rsPrecios is assigned meanwhile.
    const FilasLeidas filas = m_rsPrecios; // shared, not copied
    for (qsizetype i = 0; i < filas.size(); ++i) {
        CalcularFilaPrecio(filas.fila(i), valores, *m_pantalla.AwkPrecio, AvisarErrorFormula);
        const CampoImporte &precio = valores.rsListaPrecios.Actual()->Precio;
        if (!precio.has_value())
            continue; // no price for this row: the box keeps what it shows
        // PrecioProducto, the box and m_precioMostrado change together, so a row without an amount
        // leaves all three alone. The last row with an amount wins: 10, none, 12 ends at 12.
        valores.PrecioProducto = precio.value().aDouble();
        m_pantalla.txtPrecio->setText(TextoMoneda(valores.PrecioProducto));
        m_precioMostrado = valores.PrecioProducto;
    }
    for (CajaTexto *caja :
         {m_pantalla.txtCodigo, m_pantalla.txtProducto, m_pantalla.txtFamilia, m_pantalla.txtMarca})
        caja->setListaTeclasSiguiente(u"{Down},{Enter}"_s);
}
