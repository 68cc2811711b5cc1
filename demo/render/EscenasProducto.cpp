// Scenes of the consultation window after a scan of the demo shop: one
// function per scene, listed at the end.
#include "demo/render/Escenas.h"

#include "data/database/BaseDatos.h"
#include "data/state/Preferencias.h"
#include "gui/controls/CajaTexto.h"
#include "gui/screen/CargarMensaje.h"
#include "gui/screen/EtiquetaMensaje.h"
#include "gui/screen/frmProductos.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace
{
// The build puts the demo shop's database and message beside the program.
QString CarpetaDemo()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(u".."_s);
}

// The demo shop opened as the station opens it, its regional settings those
// of a shop that prices in dollars, and one code scanned; with reiniciar, the
// screen as the reset seven seconds later leaves it.
QImage Escanear(const QString &codigo, bool reiniciar = false)
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Ecuador));
    AjustesBD ajustes;
    ajustes.proveedor = u"SQLite"_s;
    ConectarBD(QDir(CarpetaDemo()).filePath(u"TiendaDemo.db"_s), QString(), ajustes);
    CargarPreferencias();
    frmProductos ventana;
    ventana.MostrarNombre(u"Comisariato La Esquina"_s);
    ventana.lblMensaje->setText(CargarMensaje(CarpetaDemo()));
    ventana.txtCodBar->setText(codigo);
    ventana.txtCodBar_KeyPress(13);
    if (reiniciar)
        ventana.tmrUno_Timer();
    return Fotografiar(ventana);
}

// Fideo tallarín 400 g: a price of type 2 through the demo's formulas and
// the five-cent rule.
QImage Articulo()
{
    return Escanear(u"7864521000047"_s);
}

QImage Reiniciada()
{
    return Escanear(u"7864521000047"_s, true);
}

// Turrón de maní is disabled in the demo shop.
QImage NoEncontrado()
{
    return Escanear(u"7864521000283"_s);
}
} // namespace

QList<Escena> EscenasProducto()
{
    return {
        {u"pantalla_articulo"_s, Articulo},
        {u"pantalla_no_encontrado"_s, NoEncontrado},
        {u"pantalla_reiniciada"_s, Reiniciada},
    };
}
