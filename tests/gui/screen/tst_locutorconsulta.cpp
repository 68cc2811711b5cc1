// The spoken price, through the real window: what the voice is told to say.
#include "data/state/PreferenciasEstacion.h"
#include "data/state/mdlPrincipal.h"
#include "gui/controls/CajaTexto.h"
#include "gui/dialog/MostrarMensaje.h"
#include "gui/screen/frmProductos.h"
#include "speech/Voz.h"
#include "tests/pricing/lookup/TiendaPrueba.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
// Globals, because the window gets its voice from a factory and the tests hold no pointer to it;
// init() empties both before each test and data row.
QStringList g_dicho;
int g_voces = 0;

// Keeps what it is told instead of saying it.
class VozPrueba : public Voz
{
public:
    void Decir(const QString &texto) override { g_dicho << texto; }
};
} // namespace

// Each test builds its own window and scans into it, then compares everything the fake voices were
// told with the exact phrases expected. The voice factory and the formulas are set once for the
// whole run, the switches before each row.
class TestLocutorConsulta : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dicho_data();
    void dicho();
    void unaVozPorVentana();
    void apagado();

private:
    // Holds the shop's database and deletes it when the test object goes.
    QTemporaryDir m_dir;
};

void TestLocutorConsulta::initTestCase()
{
    QVERIFY(m_dir.isValid());
    TiendaPrueba::Crear(m_dir.filePath(u"tienda.db"_s));
    // The two formulas undo each other: a cost of 10 with a gain of 0.3 gives 13, and 13/10-1
    // gives 0.3 again.
    gFormulaPrecio = u"COSTO*(1+GANANCIA)"_s;
    gFormulaGanancia = u"PRECIO/COSTO-1"_s;
    PruebaVoz::Fabricar([] {
        // Counts voices as they are made, so a test can tell one reused voice from several, or
        // from none.
        ++g_voces;
        return std::make_unique<VozPrueba>();
    });
}

void TestLocutorConsulta::init()
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Ecuador));
    PruebaMensajes::Responder(1);
    g_dicho.clear();
    g_voces = 0;
    gHablarPrecio = true;
}

// Runs even when a check has failed and left the test early, so a row that sets gNoCentavos can't
// alter the next one.
void TestLocutorConsulta::cleanup()
{
    gHablarPrecio = false;
    gNoCentavos = false;
}

void TestLocutorConsulta::dicho_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("noCentavos");
    QTest::addColumn<QString>("texto");
    QTest::newRow("precio fijo") << u"T1"_s << false << u"Precio fijo, veinticinco dólares"_s;
    QTest::newRow("con centavos") << u"CENT"_s << false
                                  << u"Con centavos, ciento setenta dólares con noventa y nueve "
                                     "centavos"_s;
    // The words follow the price box: 9,045 shows as $9,05.
    QTest::newRow("medio centavo")
        << u"MEDIO"_s << false << u"Medio centavo, nueve dólares con cinco centavos"_s;
    // The one row with gNoCentavos on: the cents are still spoken.
    QTest::newRow("cinco centavos")
        << u"NOC"_s << true << u"Sin centavos, doce dólares con treinta y cinco centavos"_s;
    QTest::newRow("millón") << u"MILLON"_s << false
                            << u"Millón, un millón doscientos treinta y cuatro mil quinientos "
                               "sesenta y siete dólares con cincuenta centavos"_s;
    // A missing part takes its comma with it: no price leaves the name alone, and no name, in the
    // next row, leaves only the zero price.
    QTest::newRow("sin precios") << u"SINPRECIO"_s << false << u"Sin precios"_s;
    QTest::newRow("sin nombre") << u"NULOS"_s << false << u"cero dólares"_s;
    QTest::newRow("no encontrado") << u"NADA"_s << false << u"Codigo de Barras no válido..."_s;
}

void TestLocutorConsulta::dicho()
{
    QFETCH(QString, codigo);
    QFETCH(bool, noCentavos);
    QFETCH(QString, texto);
    gNoCentavos = noCentavos;
    frmProductos w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TiendaPrueba::Escanear(w, codigo);
    // Compares the whole list, so silence or a second phrase fails as well as a wrong one.
    QCOMPARE(g_dicho, QStringList{texto});
}

void TestLocutorConsulta::unaVozPorVentana()
{
    // Every lookup is said, each cutting off the one before, by one voice;
    // keys that start no lookup say nothing.
    frmProductos w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TiendaPrueba::Escanear(w, u"T1"_s);
    // Neither the blank scan nor the emptied box may add a phrase: the list below goes straight
    // from T1 to NADA.
    TiendaPrueba::Escanear(w, u"   "_s);
    w.txtCodBar->setText(QString());
    TiendaPrueba::Escanear(w, u"NADA"_s);
    TiendaPrueba::Teclear(w, u"T2"_s);
    TiendaPrueba::Escanear(w, QString());
    QCOMPARE(g_dicho,
             (QStringList{u"Precio fijo, veinticinco dólares"_s, u"Codigo de Barras no válido..."_s,
                          u"Margen, trece dólares"_s}));
    QCOMPARE(g_voces, 1);
}

void TestLocutorConsulta::apagado()
{
    gHablarPrecio = false;
    frmProductos w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TiendaPrueba::Escanear(w, u"T1"_s);
    TiendaPrueba::Escanear(w, u"NADA"_s);
    QVERIFY(g_dicho.isEmpty());
    // Switched off before the window exists, speech must not even create a voice.
    QCOMPARE(g_voces, 0);
}

QTEST_MAIN(TestLocutorConsulta)
#include "tst_locutorconsulta.moc"
