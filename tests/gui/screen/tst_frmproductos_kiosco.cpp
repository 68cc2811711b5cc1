// The kiosk mode of the consultation window, through keys into the real
// window on the tiny shop: a key that strays from the code box, the reset,
// and a code far longer than any bar code.
#include "data/state/mdlPrincipal.h"
#include "gui/controls/CajaTexto.h"
#include "gui/dialog/MostrarMensaje.h"
#include "gui/screen/frmProductos.h"
#include "pricing/lookup/BusquedaProducto.h"
#include "tests/pricing/lookup/TiendaPrueba.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace
{
// The tiny shop's "Precio fijo" under Spain's regional settings.
const QString Codigo = u"T1"_s;
const QString Precio = u"25,00\u00A0€"_s;
} // namespace

class TestFrmProductosKiosco : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void teclaFueraDelCodigo_data();
    void teclaFueraDelCodigo();
    void reinicio_data();
    void reinicio();
    void codigoLarguisimo_data();
    void codigoLarguisimo();

private:
    void abrir(bool kiosco);
    void pulsar(Qt::Key tecla, int veces = 1);

    QTemporaryDir m_dir;
    std::unique_ptr<frmProductos> m_ventana;
};

void TestFrmProductosKiosco::initTestCase()
{
    QVERIFY(m_dir.isValid());
    TiendaPrueba::Crear(m_dir.filePath(u"tienda.db"_s));
}

void TestFrmProductosKiosco::init()
{
    gFormulaPrecio = u"COSTO*(1+GANANCIA)"_s;
    gFormulaGanancia = u"PRECIO/COSTO-1"_s;
    QLocale::setDefault(QLocale(u"es_ES"_s));
    PruebaMensajes::Responder(1);
}

void TestFrmProductosKiosco::cleanup()
{
    m_ventana.reset();
    QLocale::setDefault(QLocale::c());
}

void TestFrmProductosKiosco::abrir(bool kiosco)
{
    m_ventana = std::make_unique<frmProductos>();
    m_ventana->ModoKiosco(kiosco);
    m_ventana->show();
    QVERIFY(QTest::qWaitForWindowActive(m_ventana.get()));
    QTRY_VERIFY(m_ventana->txtCodBar->hasFocus());
}

void TestFrmProductosKiosco::pulsar(Qt::Key tecla, int veces)
{
    for (int i = 0; i < veces; ++i)
        QTest::keyClick(m_ventana->windowHandle(), tecla);
}

void TestFrmProductosKiosco::teclaFueraDelCodigo_data()
{
    QTest::addColumn<bool>("kiosco");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("veces");
    QTest::addColumn<QString>("precio"); // what the scan after it shows
    // A scanner that ends each code with Tab, a customer's arrow, a walk
    // down to the Salir button (where Enter would end the program).
    for (const bool kiosco : {true, false}) {
        const QString precio = kiosco ? Precio : QString();
        const char *modo = kiosco ? "kiosco" : "escritorio";
        QTest::addRow("%s: tab", modo) << kiosco << int(Qt::Key_Tab) << 1 << precio;
        QTest::addRow("%s: abajo", modo) << kiosco << int(Qt::Key_Down) << 1 << precio;
        QTest::addRow("%s: hasta Salir", modo) << kiosco << int(Qt::Key_Tab) << 6 << precio;
    }
}

void TestFrmProductosKiosco::teclaFueraDelCodigo()
{
    QFETCH(bool, kiosco);
    QFETCH(int, tecla);
    QFETCH(int, veces);
    QFETCH(QString, precio);
    abrir(kiosco);
    pulsar(Qt::Key(tecla), veces);
    QVERIFY(!m_ventana->txtCodBar->hasFocus()); // the tab order is the window's own
    const bool enSalir = veces == 6;
    if (enSalir && !kiosco)
        return; // Enter there ends the program: the scan is lost with it
    TiendaPrueba::Escanear(*m_ventana, Codigo);
    QVERIFY(m_ventana->isVisible());
    QCOMPARE(m_ventana->txtPrecio->Text(), precio);
    if (kiosco)
        QVERIFY(m_ventana->txtCodBar->hasFocus());
}

void TestFrmProductosKiosco::reinicio_data()
{
    QTest::addColumn<bool>("kiosco");
    QTest::newRow("kiosco") << true;
    QTest::newRow("escritorio") << false;
}

// The timer's reset after a scan and a stray Tab.
void TestFrmProductosKiosco::reinicio()
{
    QFETCH(bool, kiosco);
    abrir(kiosco);
    TiendaPrueba::Escanear(*m_ventana, Codigo);
    QCOMPARE(m_ventana->txtPrecio->Text(), Precio);
    // Shortened once the price is seen: it restarts the running timer, which
    // could otherwise reset the screen while the scan is still being handled.
    m_ventana->tmrUno->setInterval(10);
    pulsar(Qt::Key_Tab);
    QTRY_VERIFY(!m_ventana->tmrUno->isActive());
    QCOMPARE(m_ventana->txtPrecio->Text(), QString());
    QCOMPARE(m_ventana->txtCodBar->hasFocus(), kiosco); // outside the kiosk the reset leaves it
}

void TestFrmProductosKiosco::codigoLarguisimo_data()
{
    QTest::addColumn<int>("largo");
    QTest::newRow("el tope") << frmProductos::LongitudMaximaCodigo;
    QTest::newRow("diez mil") << 10000;
}

// A code longer than any symbology (a stuck key, a scanner gone wild) is
// cut at the box's length and not found; the window answers the next scan.
void TestFrmProductosKiosco::codigoLarguisimo()
{
    QFETCH(int, largo);
    abrir(true);
    TiendaPrueba::Teclear(*m_ventana, QString(largo, u'7'));
    QCOMPARE(m_ventana->txtCodBar->Text().size(),
             std::min(largo, int(frmProductos::LongitudMaximaCodigo)));
    pulsar(Qt::Key_Return);
    QCOMPARE(m_ventana->txtProducto->Text(), BusquedaProducto::NoEncontrado);
    TiendaPrueba::Escanear(*m_ventana, Codigo);
    QCOMPARE(m_ventana->txtPrecio->Text(), Precio);
}

QTEST_MAIN(TestFrmProductosKiosco)
#include "tst_frmproductos_kiosco.moc"
