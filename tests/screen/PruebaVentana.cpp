/*
 * Gives each test a new, active window and forwards the filling and checking to the shared
 * helpers.
 */
#include "PruebaVentana.h"

#include "AyudaVentana.h"
#include "platform/CajaTexto.h"
#include "startup/mdlPrincipal.h"

#include <QTest>

using namespace Qt::StringLiterals;

void PruebaVentana::init()
{
    // The globals are set before the window is built, so its constructor already finds them.
    gFamilias = false;
    gDescripFamilias = u"Familia"_s;
    gDescripMarcas = u"Marca"_s;
    m_ventana = std::make_unique<frmProductos>();
    m_ventana->show();
    QVERIFY(QTest::qWaitForWindowActive(m_ventana.get()));
    // Keys sent before the first box has focus could go elsewhere.
    QTRY_VERIFY(m_ventana->txtCodBar->hasFocus());
}

void PruebaVentana::cleanup()
{
    m_ventana.reset();
}

CajaTexto *PruebaVentana::caja(const QString &nombre)
{
    return AyudaVentana::Caja(*m_ventana, nombre);
}

void PruebaVentana::llenar()
{
    AyudaVentana::Llenar(*m_ventana);
}

bool PruebaVentana::areaVacia()
{
    return AyudaVentana::AreaVacia(*m_ventana);
}
