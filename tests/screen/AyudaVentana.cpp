/*
 * Fills, inspects and drives the consultation window on behalf of its tests. Filling and checking
 * walk the same list of names, so a box added to that list takes part in both. The event loop
 * helper and the key recorder only observe: how the loop ended, and which keys arrived.
 */
#include "AyudaVentana.h"

#include "platform/CajaTexto.h"
#include "screen/frmProductos.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

using namespace Qt::StringLiterals;

const QStringList &AyudaVentana::Cajas()
{
    static const QStringList cajas{u"txtCodBar"_s,  u"txtCodigo"_s, u"txtProducto"_s,
                                   u"txtFamilia"_s, u"txtMarca"_s,  u"txtDescripcion"_s,
                                   u"txtPrecio"_s};
    return cajas;
}

CajaTexto *AyudaVentana::Caja(frmProductos &ventana, const QString &nombre)
{
    // Gives null when no CajaTexto has that name; the callers here use the result unchecked, so
    // the names must match the window's.
    return ventana.findChild<CajaTexto *>(nombre);
}

void AyudaVentana::Llenar(frmProductos &ventana)
{
    for (const QString &nombre : Cajas()) {
        Caja(ventana, nombre)->setText(u"dato de "_s + nombre);
        Caja(ventana, nombre)->setListaTeclasSiguiente(u"{Down},{Enter}"_s);
    }
    ventana.chkHabil->setChecked(true);
    ventana.Valores.CostoProducto = 12.5;
    ventana.Valores.PrecioProducto = 20;
    ventana.Valores.rsListaPrecios.Agregar();
}

bool AyudaVentana::AreaVacia(frmProductos &ventana)
{
    for (const QString &nombre : Cajas())
        if (!Caja(ventana, nombre)->Text().isEmpty())
            return false;
    return !ventana.chkHabil->isChecked();
}

bool AyudaVentana::TerminaElPrograma(const std::function<void()> &accion)
{
    bool terminado = true;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, qApp, [&] {
        terminado = false;
        QCoreApplication::quit();
    });
    limite.start(5000); // only reached when the program fails to end
    // Queued so that the action runs once exec() has started; a quit requested before that would
    // not end the loop.
    QTimer::singleShot(0, qApp, accion);
    QCoreApplication::exec();
    return terminado;
}

bool AyudaVentana::Grabadora::eventFilter(QObject *, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        teclas << tecla->text();
        claves << tecla->key();
    }
    // Returning false lets the key go on to the control, so recording does not alter what it does.
    return false;
}
