// The consultation window in each state of the table of expected screens:
// the row's texts set into the boxes as a scan leaves them, with no lookup
// and no database, so the picture is what the table says and nothing the
// station computes.
#include "demo/render/Escenas.h"
#include "demo/render/TablaPantallas.h"

#include "gui/screen/CargarMensaje.h"
#include "gui/screen/EtiquetaMensaje.h"
#include "gui/screen/frmProductos.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::StringLiterals;

namespace
{
// The demo shop's header and banner, as its hive and message file give them.
QImage Pintar(const FilaPantalla &fila)
{
    frmProductos ventana;
    ventana.MostrarNombre(u"Comisariato La Esquina"_s);
    ventana.lblMensaje->setText(
        CargarMensaje(QDir(QCoreApplication::applicationDirPath()).filePath(u".."_s)));
    MostrarFila(ventana, fila);
    return Fotografiar(ventana);
}
} // namespace

QList<Escena> EscenasTabla(const QList<FilaPantalla> &filas)
{
    QList<Escena> escenas;
    for (const FilaPantalla &fila : filas)
        escenas.append({fila.Nombre(), [fila] { return Pintar(fila); }});
    return escenas;
}
