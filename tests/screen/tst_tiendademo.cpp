// The demo shop's articles for the station's own preferences, scanned into
// the real window as the demo runs it.
#include "controls/CajaTexto.h"
#include "screen/frmProductos.h"
#include "speech/Voz.h"
#include "startup/database/BaseDatos.h"
#include "startup/state/Preferencias.h"
#include "startup/state/PreferenciasEstacion.h"
#include "tests/pricing/lookup/TiendaPrueba.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
// Shared by every VozPrueba, whichever window owns it, so it outlives the window and has to be
// emptied before each row.
QStringList g_dicho;

// Records each text at once, on the caller's thread, instead of sounding it.
class VozPrueba : public Voz
{
public:
    void Decir(const QString &texto) override { g_dicho << texto; }
};
} // namespace

class TestTiendaDemo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void articulos_data();
    void articulos();
};

void TestTiendaDemo::initTestCase()
{
    // The expected texts have a decimal comma and count in dollars, so the locale is fixed here,
    // not taken from the machine.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Ecuador));
    AjustesBD ajustes;
    ajustes.proveedor = u"SQLite"_s;
    ConectarBD(QStringLiteral(DEMO_BD), QString(), ajustes);
    CargarPreferencias();
    QVERIFY(gCodigosEquivalentes);
    QVERIFY(gHablarPrecio);
    // Has to come before the first window is made, or its texts would not reach g_dicho.
    PruebaVoz::Fabricar([] { return std::make_unique<VozPrueba>(); });
}

void TestTiendaDemo::articulos_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("precio");
    QTest::addColumn<QString>("descripcion");
    QTest::addColumn<QString>("dicho");
    // Twelve digits; written as an EAN-13 the same number has one more zero in front,
    // 0012345678905.
    QTest::newRow("UPC-A de un EAN-13")
        << u"012345678905"_s << u"$1,40"_s << u"Paquete de seis galletas de soda"_s
        << u"Galletas de soda x 6, un dólar con cuarenta centavos"_s;
    // 0,735 kg at $5,60 comes to 4,116, and the price expected is the next multiple of five
    // centavos above it, 4,15.
    QTest::newRow("queso al peso")
        << u"2000001007358"_s << u"$4,15"_s
        << u"Queso mozzarella en bloque\n0,735 kg a $5,60 el kg"_s
        << u"Queso mozzarella al peso, cuatro dólares con quince centavos"_s;
    QTest::newRow("artículo de siempre")
        << u"7864521000016"_s << u"$2,70"_s << u"Arroz de grano largo, funda de 2 kg"_s
        << u"Arroz blanco 2 kg, dos dólares con setenta centavos"_s;
}

void TestTiendaDemo::articulos()
{
    QFETCH(QString, codigo);
    QFETCH(QString, precio);
    QFETCH(QString, descripcion);
    QFETCH(QString, dicho);
    g_dicho.clear();
    frmProductos w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TiendaPrueba::Escanear(w, codigo);
    QCOMPARE(w.txtPrecio->Text(), precio);
    QCOMPARE(w.txtDescripcion->Text(), descripcion);
    // The whole list is compared, so a text said twice fails too. Nothing waits here: the voice
    // must have been called by the time Escanear returns.
    QCOMPARE(g_dicho, QStringList{dicho});
}

QTEST_MAIN(TestTiendaDemo)
#include "tst_tiendademo.moc"
