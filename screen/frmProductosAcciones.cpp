// frmProductos: the scan, the buttons, closing, minimising and the timer.
#include "screen/frmProductos.h"

#include "controls/CajaTexto.h"
#include "pricing/lookup/BusquedaProducto.h"
#include "screen/LocutorConsulta.h"
#include "startup/state/PreferenciasEstacion.h"

#include <QTimer>

// The bar-code lookup, run on each character typed into txtCodBar.
void frmProductos::txtCodBar_KeyPress(qint16 KeyAscii)
{
    // The lookup and its prepared statements live as long as the window.
    if (!m_busqueda) {
        m_busqueda = new BusquedaProducto(
            {txtCodBar, txtCodigo, txtProducto, txtFamilia, txtMarca, txtDescripcion, txtPrecio,
             chkHabil, tmrUno, AwkPrecio.get(), &Valores, [this] { LimpiarPantalla(); }},
            this);
        if (gHablarPrecio)
            new LocutorConsulta(m_busqueda, txtProducto, this);
    }
    // The code is read from the box once, here, and travels on as a value.
    m_busqueda->txtCodBar_KeyPress(KeyAscii, txtCodBar->Text());
}

void frmProductos::btnAceptar_Click(int)
{
    LimpiarPantalla();
    txtCodBar->setFocus();
}

// Closing the program's last window ends it; nothing is asked and nothing undone.
void frmProductos::btnExit_Click(int)
{
    close();
}

void frmProductos::Button1_Click(int)
{
    close();
}

void frmProductos::CerrarVentana(int)
{
    close();
}

void frmProductos::btnMin_Click(int)
{
    showMinimized();
}

void frmProductos::tmrUno_Timer()
{
    LimpiarPantalla();
    tmrUno->stop();
}
