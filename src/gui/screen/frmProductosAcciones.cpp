// frmProductos: the scan, the buttons, closing, minimising and the timer.
#include "gui/screen/frmProductos.h"

#include "base/CodigosTecla.h"
#include "data/client/AvisoEspera.h"
#include "data/state/PreferenciasEstacion.h"
#include "gui/controls/CajaTexto.h"
#include "gui/dialog/MostrarMensaje.h"
#include "gui/screen/LocutorConsulta.h"
#include "gui/screen/ReconexionBD.h"
#include "pricing/ComprobarErrorFormula.h"

#include <QCheckBox>
#include <QTimer>

#include <utility>

using namespace Qt::StringLiterals;

// The bar-code lookup, run on each character typed into txtCodBar. On Enter
// with a code not blank once its spaces are trimmed: the timer stops, the
// trimmed code is written back, the article looked up and shown (or the
// screen reset and the not-found text), and the timer starts afresh. Any
// other key, or a blank code, changes nothing.
void frmProductos::txtCodBar_KeyPress(qint16 KeyAscii)
{
    if (std::exchange(m_primeraConsulta, false) && gHablarPrecio)
        m_locutor = new LocutorConsulta(txtProducto, this);
    // The code is read from the box once, here, and travels on as a value.
    const QString codigo = SinBlancos(txtCodBar->Text());
    if (KeyAscii != Caracter::Intro || codigo.isEmpty())
        return;
    tmrUno->stop();
    ArticuloConsultado articulo;
    const auto consultar = [&] {
        AntesDeConsultar(codigo);
        // Emptied and painted only if a statement may wait: one answered at
        // once leaves the paint to the event loop, once, with the article.
        const AvisoEspera espera([this] {
            if (m_cajasAnteriores)
                VaciarCajas();
            PintarArticuloVacio();
        });
        try {
            articulo = m_busqueda.Buscar(
                codigo, [this](const ArticuloConsultado &hastaAhora, auto parada) {
                    MostrarArticulo(hastaAhora);
                    // The answer is ignored.
                    if (parada == BusquedaProducto::Parada::ErrorFormula)
                        MostrarMensaje(TextoErrorFormula, BotonesMensaje::Exclamacion, QString());
                });
        } catch (...) {
            // What the error leaves on the screen is this lookup's, or nothing.
            if (m_cajasAnteriores)
                VaciarCajas();
            TeclasSinArticulo();
            throw;
        }
    };
    if (!m_reconexion && ReconexionBD::Pedida())
        m_reconexion = new ReconexionBD([this](bool perdida) { AvisarConexion(perdida); }, this);
    if (!m_reconexion) {
        consultar();
    } else if (!m_reconexion->Ejecutar(consultar)) {
        AvisarConexion(true); // kept until the connection is back
        return;
    }
    if (articulo.encontrado) {
        MostrarArticulo(articulo);
        for (CajaTexto *caja : {txtCodigo, txtProducto, txtFamilia, txtMarca})
            caja->setListaTeclasSiguiente(u"{Down},{Enter}"_s);
        txtCodBar->setText(QString());
        txtCodBar->setFocus();
    } else {
        LimpiarPantalla();
        txtProducto->setText(BusquedaProducto::NoEncontrado);
    }
    tmrUno->start();
    if (m_locutor)
        m_locutor->Anunciar(articulo.precio ? std::optional(articulo.precio->importe)
                                            : std::nullopt);
}

// The article's boxes, over whatever they showed: the price box is empty
// when no price came, as it is after the emptying before a lookup.
void frmProductos::MostrarArticulo(const ArticuloConsultado &articulo)
{
    txtFamilia->setText(articulo.familia);
    txtMarca->setText(articulo.marca);
    txtCodigo->setText(articulo.codigo);
    txtProducto->setText(articulo.producto);
    txtDescripcion->setText(articulo.descripcion);
    chkHabil->setChecked(articulo.habil);
    txtPrecio->setText(articulo.precio ? articulo.precio->texto : QString());
    m_cajasAnteriores = false;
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
    if (m_kiosco)
        txtCodBar->setFocus();
}
