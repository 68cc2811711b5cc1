/*
 * Gives each window test a fresh consultation window, built by init and destroyed by cleanup,
 * which Qt Test runs around every test function. llenar and areaVacia go through the same list of
 * box names, so what one fills the other checks.
 */
#include "tests/gui/screen/PruebaVentana.h"

#include "data/state/mdlPrincipal.h"
#include "gui/controls/CajaTexto.h"
#include "tests/gui/screen/AyudaVentana.h"

#include <QCheckBox>
#include <QTest>

using namespace Qt::StringLiterals;

void PruebaVentana::init()
{
    // These globals outlive a test, so they are set again before the window is built.
    gFamilias = false;
    gDescripFamilias = u"Familia"_s;
    gDescripMarcas = u"Marca"_s;
    m_ventana = std::make_unique<frmProductos>();
    m_ventana->show();
    // A failed check here leaves init, and Qt Test then skips the test's body.
    QVERIFY(QTest::qWaitForWindowActive(m_ventana.get()));
    QTRY_VERIFY(m_ventana->txtCodBar->hasFocus());
}

void PruebaVentana::cleanup()
{
    m_ventana.reset();
}

CajaTexto *PruebaVentana::caja(const QString &nombre)
{
    return m_ventana->findChild<CajaTexto *>(nombre);
}

void PruebaVentana::llenar()
{
    for (const QString &nombre : AyudaVentana::Cajas()) {
        // Each text carries its box's name, so no two boxes hold the same.
        caja(nombre)->setText(u"dato de "_s + nombre);
        caja(nombre)->setListaTeclasSiguiente(u"{Down},{Enter}"_s);
    }
    m_ventana->chkHabil->setChecked(true);
    m_ventana->Valores.CostoProducto = 12.5;
    m_ventana->Valores.PrecioProducto = 20;
    m_ventana->Valores.rsListaPrecios.Agregar();
}

bool PruebaVentana::areaVacia()
{
    for (const QString &nombre : AyudaVentana::Cajas())
        if (!caja(nombre)->Text().isEmpty())
            return false;
    return !m_ventana->chkHabil->isChecked();
}
