// frmProductos: what the window does around each lookup.
#include "gui/screen/frmProductos.h"

#include "data/database/ConexionVigente.h"
#include "gui/controls/CajaTexto.h"
#include "gui/screen/ReconexionBD.h"

#include <QCheckBox>

// Before the lookup runs: a new price list, and the code box written again
// only when trimming changed the code. The product area keeps the article
// before until this lookup writes its boxes over it (a box whose text stays
// is not written twice), but it is never seen beside the new code: a wait
// or a failure empties it first (txtCodBar_KeyPress).
void frmProductos::AntesDeConsultar(const QString &texto)
{
    Valores.Reiniciar();
    m_cajasAnteriores = true;
    if (txtCodBar->Text() != texto)
        txtCodBar->setText(texto);
    // A new copy of the shop's file renamed over the old one is read from
    // this scan on, not after a restart.
    ReabrirSiReemplazada();
}

// The product area painted now, in one pass: the lookup holds the event
// loop, so a wait would otherwise leave the article before on the screen.
void frmProductos::PintarArticuloVacio()
{
    QRegion area;
    for (QWidget *caja : std::initializer_list<QWidget *>{
             txtCodigo, txtProducto, txtFamilia, txtMarca, txtDescripcion, txtPrecio, chkHabil})
        area += QRect(caja->mapTo(this, QPoint(0, 0)), caja->size());
    repaint(area);
}

// The notice of a lost database, in the product area while it lasts; once
// the connection is back the area empties, ready for the next scan.
void frmProductos::AvisarConexion(bool perdida)
{
    LimpiarPantalla();
    if (perdida)
        txtProducto->setText(ReconexionBD::Aviso);
}
