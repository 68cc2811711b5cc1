// Scenes of the consultation window: one function per scene, listed at the end.
#include "demo/render/Escenas.h"

#include "data/state/mdlPrincipal.h"
#include "gui/screen/CargarMensaje.h"
#include "gui/screen/EtiquetaMensaje.h"
#include "gui/screen/frmProductos.h"

#include <QCoreApplication>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace
{
// The demo shop as the station shows it: its name, its captions and its
// message file, which the build puts beside the program.
QImage Esperando()
{
    gDescripFamilias = u"Familia"_s;
    gDescripMarcas = u"Marca"_s;
    frmProductos ventana;
    ventana.MostrarNombre(u"Comisariato La Esquina"_s);
    ventana.lblMensaje->setText(CargarMensaje(QCoreApplication::applicationDirPath() + u"/.."_s));
    return Fotografiar(ventana);
}
} // namespace

QList<Escena> EscenasPantalla()
{
    return {
        {u"pantalla_esperando"_s, Esperando},
    };
}
