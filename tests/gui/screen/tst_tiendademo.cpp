// The demo shop's articles for the station's own preferences, scanned into
// the real window as the demo runs it; and every row of the table of expected
// screens, box by box, scanned one after another into one window.
#include "data/database/BaseDatos.h"
#include "data/state/Preferencias.h"
#include "data/state/PreferenciasEstacion.h"
#include "demo/render/TablaPantallas.h"
#include "gui/controls/CajaTexto.h"
#include "gui/screen/EtiquetaAjustable.h"
#include "gui/screen/frmProductos.h"
#include "speech/Voz.h"
#include "tests/pricing/lookup/TiendaPrueba.h"

#include <QLocale>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{
// Global because the factory hands each voice over to the program: the test holds no pointer to it
// and reads here what was said.
QStringList g_dicho;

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
    void tabla_data();
    void tabla();

private:
    // Filled by tabla_data, which QtTest runs before the rows of tabla. The rows carry indexes
    // into this list, so it must keep its order until they are done.
    QList<FilaPantalla> m_filas;
    // Made by the first row that runs and kept for the rest, so text left over from one scan shows
    // up as a mismatch in the next.
    std::unique_ptr<frmProductos> m_ventana;
};

void TestTiendaDemo::initTestCase()
{
    // Gives the decimal comma that articulos expects, as in $1,40. The function tabla changes the
    // default locale for each row without restoring it; articulos is declared earlier and so runs
    // first.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Ecuador));
    AjustesBD ajustes;
    ajustes.proveedor = u"SQLite"_s;
    ConectarBD(QStringLiteral(DEMO_BD), QString(), ajustes);
    CargarPreferencias();
    QVERIFY(gCodigosEquivalentes);
    QVERIFY(gHablarPrecio);
    // Installed before any window is made, so that speech is recorded instead of spoken.
    PruebaVoz::Fabricar([] { return std::make_unique<VozPrueba>(); });
}

void TestTiendaDemo::articulos_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("precio");
    QTest::addColumn<QString>("descripcion");
    QTest::addColumn<QString>("dicho");
    QTest::newRow("UPC-A de un EAN-13")
        << u"012345678905"_s << u"$1,40"_s << u"Paquete de seis galletas de soda"_s
        << u"Galletas de soda x 6, un dólar con cuarenta centavos"_s;
    // The digits 00735 before the last one match the 0,735 kg shown. 0.735 x 5.60 is 4.116, and
    // the expected 4.15 is the next multiple of five cents above it.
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
    // Compares the whole list, so silence, or the same sentence said twice, fails as well as a
    // wrong text.
    QCOMPARE(g_dicho, QStringList{dicho});
}

void TestTiendaDemo::tabla_data()
{
    QString error;
    m_filas = LeerTablaPantallas(QStringLiteral(TABLA), QString(), &error);
    QVERIFY2(!m_filas.isEmpty(), qPrintable(error));
    QTest::addColumn<int>("fila");
    // Rows are named by locale and code, such as "es_EC 7864521000047", so that a failure points
    // to its line of the table.
    for (qsizetype i = 0; i < m_filas.size(); ++i)
        QTest::newRow(qPrintable(m_filas[i].localidad + u' ' + m_filas[i].escaneado)) << int(i);
}

// The texts are judged here, exactly; the pixels they make on a real display
// are tests/screen/tst_pantallareal's.
void TestTiendaDemo::tabla()
{
    QFETCH(int, fila);
    const FilaPantalla &esperada = m_filas.at(fila);
    // Set before the window is made and the code scanned, so that the texts are formed under the
    // row's own locale.
    QLocale::setDefault(QLocale(esperada.localidad));
    if (!m_ventana) {
        m_ventana = std::make_unique<frmProductos>();
        m_ventana->show();
        QVERIFY(QTest::qWaitForWindowActive(m_ventana.get()));
    }
    TiendaPrueba::Escanear(*m_ventana, esperada.escaneado);
    // The first two columns name no box, so the boxes start at index 2; textos runs parallel to
    // columnas.
    for (qsizetype i = 2; i < esperada.columnas.size(); ++i) {
        const QString &nombre = esperada.columnas[i];
        QObject *control = m_ventana->findChild<QObject *>(nombre);
        QVERIFY2(control, qPrintable(u"no control "_s + nombre));
        // Property names are case-sensitive, and CajaTexto spells its own with a capital. An
        // unknown name yields an invalid QVariant, which would read as an empty box.
        const QString visto =
            control->property(qobject_cast<CajaTexto *>(control) ? "Text" : "text").toString();
        QVERIFY2(visto == esperada.textos[i], qPrintable(u"%1: \"%2\", the table says \"%3\""_s.arg(
                                                  nombre, visto, esperada.textos[i])));
    }
}

QTEST_MAIN(TestTiendaDemo)
#include "tst_tiendademo.moc"
