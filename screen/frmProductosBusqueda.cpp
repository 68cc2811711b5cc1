// frmProductos: the bar-code lookup, run on each character typed into txtCodBar.
#include "screen/frmProductos.h"

#include "controls/CajaTexto.h"
#include "pricing/lookup/BusquedaProducto.h"

void frmProductos::txtCodBar_KeyPress(qint16 KeyAscii)
{
    // The lookup and its prepared statements live as long as the window.
    if (!m_busqueda)
        m_busqueda = new BusquedaProducto(
            {txtCodBar, txtCodigo, txtProducto, txtFamilia, txtMarca, txtDescripcion, txtPrecio,
             chkHabil, tmrUno, AwkPrecio.get(), &Valores, [this] { LimpiarPantalla(); }},
            this);
    // The code is read from the box once, here, and travels on as a value.
    m_busqueda->txtCodBar_KeyPress(KeyAscii, txtCodBar->Text());
}
