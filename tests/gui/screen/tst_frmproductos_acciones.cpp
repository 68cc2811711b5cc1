// Buttons, activation, screen reset and timer of the consultation window.
#include "data/state/mdlPrincipal.h"
#include "gui/controls/BotonImagen.h"
#include "gui/controls/CajaTexto.h"
#include "gui/screen/EtiquetaAjustable.h"
#include "gui/screen/EtiquetaMensaje.h"
#include "gui/screen/frmProductos.h"
#include "tests/gui/screen/AyudaVentana.h"
#include "tests/gui/screen/PruebaVentana.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

using namespace AyudaVentana;

class TestFrmProductosAcciones : public PruebaVentana
{
    Q_OBJECT

private slots:
    void botonesDeSalida_data();
    void botonesDeSalida();
    void minimizar();
    void tickDelTemporizador();
    void limpiarPantalla();
    void captionsAlActivar_data();
    void captionsAlActivar();
    void captionsTrasOtraVentana();
};

void TestFrmProductosAcciones::botonesDeSalida_data()
{
    QTest::addColumn<QString>("boton");
    QTest::newRow("Salir") << u"Button1"_s;
    QTest::newRow("X") << u"btnExit"_s;
}

// Both buttons must end the program and also hide the window. The click goes in as a lambda, so
// TerminaElPrograma decides when it happens.
void TestFrmProductosAcciones::botonesDeSalida()
{
    QFETCH(QString, boton);
    auto *pulsado = w().findChild<BotonImagen *>(boton);
    QVERIFY(TerminaElPrograma([pulsado] { QTest::mouseClick(pulsado, Qt::LeftButton); }));
    QVERIFY(!w().isVisible());
}

void TestFrmProductosAcciones::minimizar()
{
    llenar();
    QTest::mouseClick(w().btnMin, Qt::LeftButton);
    // Polled, because the window system may report the new state after the click has returned. The
    // product text checked next shows that minimising does not clear the consultation.
    QTRY_VERIFY(w().isMinimized());
    QCOMPARE(w().txtProducto->Text(), u"dato de txtProducto"_s);
}

// The tick must clear the consultation and stop the timer, but leave the focus, the shop's name
// and the message as they were.
void TestFrmProductosAcciones::tickDelTemporizador()
{
    // The real interval of 7 seconds is checked before it is shortened to 20 ms, which keeps the
    // test quick.
    QCOMPARE(w().tmrUno->interval(), 7000);
    w().tmrUno->setInterval(20); // the seam: the timer's own interval
    llenar();
    w().txtDescripcion->setFocus();
    w().MostrarNombre(u"La Llave"_s);
    w().lblMensaje->setText(u"Ofertas\r\n"_s);
    // The spy is attached before the start so that it can't miss the first tick. With the timer
    // stopped, the count must stay at 1.
    QSignalSpy ticks(w().tmrUno, &QTimer::timeout);
    w().tmrUno->start();
    QTRY_VERIFY(areaVacia());
    QVERIFY(!w().tmrUno->isActive());
    QCOMPARE(ticks.count(), 1);
    QVERIFY(w().txtDescripcion->hasFocus());
    QCOMPARE(w().lblName[0]->text(), u"La Llave"_s);
    QCOMPARE(w().lblMensaje->text(), u"Ofertas\r\n"_s);
    QCOMPARE(w().Valores.rsListaPrecios.Cantidad(), 0);
}

// Calls the reset directly, without a tick. Unlike the tick, it must leave the timer running.
void TestFrmProductosAcciones::limpiarPantalla()
{
    llenar();
    w().txtPrecio->setFocus();
    w().tmrUno->start();
    w().LimpiarPantalla();
    QVERIFY(areaVacia());
    QVERIFY(w().tmrUno->isActive()); // a running countdown goes on
    // After the reset, these five boxes move on with the Down key alone, whereas the description
    // still accepts Enter as well.
    for (const QString &nombre :
         {u"txtCodBar"_s, u"txtCodigo"_s, u"txtProducto"_s, u"txtFamilia"_s, u"txtMarca"_s})
        QCOMPARE(caja(nombre)->ListaTeclasSiguiente(), u"{Down}"_s);
    // The two boxes the reset does not list keep theirs.
    QCOMPARE(w().txtDescripcion->ListaTeclasSiguiente(), u"{Down},{Enter}"_s);
    QCOMPARE(w().Valores.CostoProducto, 0.0);
    QCOMPARE(w().Valores.PrecioProducto, 0.0);
    QCOMPARE(w().Valores.rsListaPrecios.Cantidad(), 0);
    QVERIFY(w().txtPrecio->hasFocus());
    QCOMPARE(w().lblTitulo[0]->text(), u"PELBRA DE CONSULTA"_s);
}

// The family text is used only when gFamilias is on: with it off, "Línea" is ignored and the
// caption stays "Familia". The brand text applies either way, and empty texts leave both captions
// empty.
void TestFrmProductosAcciones::captionsAlActivar_data()
{
    QTest::addColumn<bool>("familias");
    QTest::addColumn<QString>("descripFamilias");
    QTest::addColumn<QString>("descripMarcas");
    QTest::addColumn<QString>("familia");
    QTest::addColumn<QString>("marca");
    QTest::newRow("familias apagado")
        << false << u"Línea"_s << u"Proveedor"_s << u"Familia"_s << u"Proveedor"_s;
    QTest::newRow("familias encendido")
        << true << u"Línea"_s << u"Proveedor"_s << u"Línea"_s << u"Proveedor"_s;
    QTest::newRow("marca vacia") << true << QString() << QString() << QString() << QString();
}

void TestFrmProductosAcciones::captionsAlActivar()
{
    QFETCH(bool, familias);
    QFETCH(QString, descripFamilias);
    QFETCH(QString, descripMarcas);
    QFETCH(QString, familia);
    QFETCH(QString, marca);
    gFamilias = familias;
    gDescripFamilias = descripFamilias;
    gDescripMarcas = descripMarcas;
    // A window of its own, shown after the globals are set, because the captions are taken from
    // them at the first show.
    frmProductos ventana;
    ventana.show();
    QCOMPARE(ventana.lblFamilia->text(), familia);
    QCOMPARE(ventana.lblMarca->text(), marca);
    const QFontMetrics medida(ventana.lblMarca->font());
    // The label must fit its text exactly, so an empty caption gives a width of 0.
    QCOMPARE(ventana.lblMarca->width(), medida.horizontalAdvance(marca));
    // An empty caption still leaves the box a name a screen reader can say.
    QCOMPARE(ventana.txtMarca->accessibleName(), marca.isEmpty() ? u"Marca"_s : marca);
}

// The globals change after the window's first show, so the captions must follow when the window
// becomes active again.
void TestFrmProductosAcciones::captionsTrasOtraVentana()
{
    gFamilias = true;
    gDescripFamilias = u"Departamento"_s;
    gDescripMarcas = u"Fabricante"_s;
    QCOMPARE(w().lblFamilia->text(), u"Familia"_s); // set at the first show only

    QWidget dialogo;
    dialogo.show();
    dialogo.activateWindow();
    // The dialog must really become active first; otherwise the window would never lose activation
    // and returning to it would change nothing.
    QVERIFY(QTest::qWaitForWindowActive(&dialogo));
    dialogo.close();
    w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    QTRY_COMPARE(w().lblFamilia->text(), u"Departamento"_s);
    // Compared without waiting, so the brand caption must already be set once the family caption
    // has changed.
    QCOMPARE(w().lblMarca->text(), u"Fabricante"_s);
}

QTEST_MAIN(TestFrmProductosAcciones)
#include "tst_frmproductos_acciones.moc"
