// The lookup's other forms of a code, through the real window: GTINs under
// another form, and the codes of a shop's scales.
#include "data/state/PreferenciasEstacion.h"
#include "data/state/mdlPrincipal.h"
#include "gui/controls/CajaTexto.h"
#include "gui/dialog/MostrarMensaje.h"
#include "gui/screen/frmProductos.h"
#include "pricing/lookup/BusquedaProducto.h"
#include "speech/Voz.h"
#include "tests/data/database/SqlitePrueba.h"
#include "tests/pricing/lookup/TiendaPrueba.h"

#include <QCheckBox>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace
{
// Articles of the tiny shop stored under GTIN and scale codes; each has one
// price of type 1.
const char *const Articulos = R"sql(
INSERT INTO Productos (IdProducto, IdTipo, Familia, Marca, Codigo, Producto, Descripcion,
    Costo, Estado, CodBar) VALUES
 (100, 1, 'Abarrotes', 'Sol de Oro', 'G-1', 'UPC como EAN-13', 'Trece', 1, 1, '0012345678905'),
 (101, 1, 'Abarrotes', 'Sol de Oro', 'G-2', 'Trece cifras', 'Larga', 1, 1, '0036000291452'),
 (102, 1, 'Abarrotes', 'Sol de Oro', 'G-3', 'Doce cifras', 'Corta', 1, 1, '036000291452'),
 (103, 1, 'Abarrotes', 'Sol de Oro', 'G-4', 'EAN-8', 'Ocho', 1, 1, '96385074'),
 (104, 1, 'Abarrotes', 'Sol de Oro', 'G-5', 'EAN-8 en trece', 'Ocho', 1, 1, '0000040170725'),
 (105, 1, 'Abarrotes', 'Sol de Oro', 'G-6', 'Exacto', 'Trece', 1, 1, '4006381333931'),
 (106, 1, 'Abarrotes', 'Sol de Oro', 'G-7', 'Exacto con cero', 'Catorce', 1, 1, '04006381333931'),
 (107, 1, 'Abarrotes', 'Sol de Oro', 'G-8', 'Desactivado', 'Estado 0', 1, 0, '0050000000005'),
 (110, 1, 'Fiambres', 'El Trigal', 'B-1', 'Queso al peso', 'Fresco', 1, 1, '2012345000001'),
 (111, 1, 'Fiambres', 'El Trigal', 'B-2', 'Jamón', 'Cocido', 1, 1, '2154321'),
 (112, 1, 'Fiambres', 'El Trigal', 'B-3', 'Valor en cero', 'Primera forma', 1, 1, '2300000000009'),
 (113, 1, 'Fiambres', 'El Trigal', 'B-4', 'Solo artículo', 'Segunda forma', 1, 1, '2300000'),
 (114, 1, 'Fiambres', 'El Trigal', 'B-5', 'Por kilo', 'Granel', 1, 1, '2400001000005'),
 (115, 1, 'Fiambres', 'El Trigal', 'B-6', 'Sin precio', 'Granel', 1, 1, '2500000000003');
INSERT INTO Precios VALUES
 (1000, 2.70, 100, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (1010, 3, 101, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (1020, 4, 102, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (1030, 1, 103, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (1040, 1, 104, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (1050, 5, 105, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (1060, 6, 106, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (1070, 1, 107, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (1100, 9.99, 110, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (1110, 8, 111, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (1120, 1, 112, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (1130, 2, 113, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL),
 (1140, 5.01, 114, 0, 1, 1, 1, 1, 1, 'Público', -1, NULL);
)sql";
} // namespace

// Each test drives a real frmProductos on a shop database built once in initTestCase(). A scan
// goes in through the window, and what is checked is what its boxes then show, the SQL that was
// sent, or the words that were spoken. The settings that choose the forms of a code are globals: a
// test sets them before it opens its window, and cleanup() puts the code settings back, so that
// one row does not colour the next.
class TestOtrasFormas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void escaneos_data();
    void escaneos();
    void unaSentenciaConParametros();
    void dichoPesable();

private:
    // Holds the database file for the whole run; the directory is removed only when the test
    // object is destroyed.
    QTemporaryDir m_dir;
};

void TestOtrasFormas::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so none of them runs without its
    // database.
    QVERIFY(m_dir.isValid());
    const QString archivo = m_dir.filePath(u"tienda.db"_s);
    TiendaPrueba::Crear(archivo);
    // Must follow Crear(), since the script inserts into tables that have to exist. Its articles
    // 102 and 101, 105 and 106, and 112 and 113 are pairs that one scan can match in two forms,
    // which is what the ranking rows rely on.
    SqlitePrueba::Ejecutar(archivo, Articulos);
    gFormulaPrecio = u"COSTO*(1+GANANCIA)"_s;
    gFormulaGanancia = u"PRECIO/COSTO-1"_s;
}

void TestOtrasFormas::init()
{
    // The expected texts depend on this locale: a dollar sign in front and a decimal comma, as in
    // $2,70, and dollars and cents in the spoken price.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Ecuador));
    PruebaMensajes::Responder(1);
    PruebaMensajes::Registrar(true);
    PruebaMensajes::Limpiar();
}

void TestOtrasFormas::cleanup()
{
    gCodigosEquivalentes = false;
    gPesablesPrefijos.clear();
    gPesablesFormato = u"PPIIIIIVVVVVC"_s;
    gPesablesValor = u"1"_s;
    gNoCentavos = false;
    // Comes last because a failing QVERIFY returns at once; the settings above are already
    // restored by then. It also holds every test here to showing no message, a code that is not
    // found included.
    QVERIFY(PruebaMensajes::Mostrados().isEmpty());
}

void TestOtrasFormas::escaneos_data()
{
    QTest::addColumn<bool>("equivalentes");
    QTest::addColumn<QString>("prefijos");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("noCentavos");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("encontrado"); // the CodBar shown; empty: not found
    QTest::addColumn<QString>("precio");
    QTest::addColumn<QString>("descripcion");

    // Stands for an empty cell: no scale prefixes, no valor to set, or, in the expected columns, a
    // code that is not found.
    const QString nada;
    // Equivalent GTINs.
    QTest::newRow("UPC-A, guardado en 13") << true << nada << nada << false << u"012345678905"_s
                                           << u"0012345678905"_s << u"$2,70"_s << u"Trece"_s;
    // Fourteen digits lose one leading zero to reach the stored thirteen.
    QTest::newRow("GTIN-14, guardado en 13") << true << nada << nada << false << u"00012345678905"_s
                                             << u"0012345678905"_s << u"$2,70"_s << u"Trece"_s;
    // Articles 101 and 102 both match, stored with thirteen and twelve digits. Neither equals the
    // scanned text, so the longer one wins, at 3.00.
    QTest::newRow("la forma guardada más larga")
        << true << nada << nada << false << u"00036000291452"_s << u"0036000291452"_s << u"$3,00"_s
        << u"Larga"_s;
    // The same pair, scanned as article 102 is stored: the exact text beats the longer form, at
    // 4.00 instead of 3.00.
    QTest::newRow("exacto de doce") << true << nada << nada << false << u"036000291452"_s
                                    << u"036000291452"_s << u"$4,00"_s << u"Corta"_s;
    QTest::newRow("exacto gana") << true << nada << nada << false << u"4006381333931"_s
                                 << u"4006381333931"_s << u"$5,00"_s << u"Trece"_s;
    // Eight digits are found under five added zeros.
    QTest::newRow("EAN-8 guardado en 13") << true << nada << nada << false << u"40170725"_s
                                          << u"0000040170725"_s << u"$1,00"_s << u"Ocho"_s;
    // The other direction: six leading zeros are dropped to reach the stored eight digits.
    QTest::newRow("EAN-8 en 14, guardado en 8")
        << true << nada << nada << false << u"00000096385074"_s << u"96385074"_s << u"$1,00"_s
        << u"Ocho"_s;
    QTest::newRow("control equivocado")
        << true << nada << nada << false << u"012345678906"_s << nada << nada << nada;
    // Two zeros in front would give the stored 0012345678905, but eleven digits is not a length
    // that gets other forms.
    QTest::newRow("once cifras") << true << nada << nada << false << u"12345678905"_s << nada
                                 << nada << nada;
    // Without its two zeros this is the stored 4006381333931; fifteen digits get no other forms
    // either.
    QTest::newRow("quince cifras")
        << true << nada << nada << false << u"004006381333931"_s << nada << nada << nada;
    QTest::newRow("letra") << true << nada << nada << false << u"01234567890A"_s << nada << nada
                           << nada;
    // One added zero gives the code of article 107, whose Estado is 0, so it counts as not found.
    QTest::newRow("desactivado") << true << nada << nada << false << u"050000000005"_s << nada
                                 << nada << nada;
    QTest::newRow("equivalentes apagados")
        << false << nada << nada << false << u"012345678905"_s << nada << nada << nada;

    // Scale codes, price in cents.
    const QString rango = u"20-29"_s;
    // PPIIIIIVVVVVC splits 2012345012349 into prefix 20, article 12345, value 01234 and check
    // digit 9. The value in cents is 12.34, which replaces the stored price of 9.99. The article
    // is stored with its value digits at zero and the check digit that goes with them, 1.
    QTest::newRow("precio, valor en cero")
        << false << rango << u"1"_s << false << u"2012345012349"_s << u"2012345000001"_s
        << u"$12,34"_s << u"Fresco"_s;
    // The five-cent rule is on, yet the price printed by the scale stays 12.34 and does not become
    // 12.35.
    QTest::newRow("precio sin redondeo") << false << rango << u"1"_s << true << u"2012345012349"_s
                                         << u"2012345000001"_s << u"$12,34"_s << u"Fresco"_s;
    // Here the article is stored as prefix and article digits alone, 2154321, and the prefixes
    // come as a comma list instead of a range.
    QTest::newRow("precio, solo artículo")
        << false << u"21,22"_s << u"1"_s << false << u"2154321005003"_s << u"2154321"_s
        << u"$5,00"_s << u"Cocido"_s;
    // Articles 112 and 113 both fit this code; the thirteen-digit form with a zero value ranks
    // before the bare seven digits.
    QTest::newRow("primera forma gana") << false << rango << u"1"_s << false << u"2300000000757"_s
                                        << u"2300000000009"_s << u"$0,75"_s << u"Primera forma"_s;
    // The check digit should be 9. With equivalent GTINs switched on as well, neither way finds
    // the article.
    QTest::newRow("pesable, control equivocado")
        << true << rango << u"1"_s << false << u"2012345012340"_s << nada << nada << nada;
    QTest::newRow("prefijo no listado")
        << false << u"21-29"_s << u"1"_s << false << u"2012345012349"_s << nada << nada << nada;
    QTest::newRow("pesables apagados")
        << false << nada << u"1"_s << false << u"2012345012349"_s << nada << nada << nada;

    // Scale codes, weight in grams, at 5,01 the kilogram.
    const QString porKilo = u"Granel\n%1 kg a $5,01 el kg"_s;
    // Value digits 00750 are 0.750 kg, and 0.750 * 5.01 = 3.7575 shows as 3.76. The description
    // gains a line with the weight and the price per kilogram.
    QTest::newRow("peso") << false << rango << u"2"_s << false << u"2400001007509"_s
                          << u"2400001000005"_s << u"$3,76"_s << porKilo.arg(u"0,750"_s);
    // Unlike a price printed by the scale, a price worked out from weight follows the five-cent
    // rule: 3.7575 goes up to 3.80, although 3.75 is nearer.
    QTest::newRow("peso, cinco centavos")
        << false << rango << u"2"_s << true << u"2400001007509"_s << u"2400001000005"_s
        << u"$3,80"_s << porKilo.arg(u"0,750"_s);
    // 0.500 * 5.01 is 2.505, a tie that must go up to 2.51.
    QTest::newRow("peso, medio centavo arriba")
        << false << rango << u"2"_s << false << u"2400001005000"_s << u"2400001000005"_s
        << u"$2,51"_s << porKilo.arg(u"0,500"_s);
    // The largest value five digits hold: 99.999 * 5.01 = 500.99499, just under the half cent, so
    // 500.99.
    QTest::newRow("peso máximo") << false << rango << u"2"_s << false << u"2400001999996"_s
                                 << u"2400001000005"_s << u"$500,99"_s << porKilo.arg(u"99,999"_s);
    // Article 115 has no row in Precios. It is still found, but the price box stays empty and the
    // description gets no weight line.
    QTest::newRow("peso sin precio") << false << rango << u"2"_s << false << u"2500000005008"_s
                                     << u"2500000000003"_s << nada << u"Granel"_s;
}

void TestOtrasFormas::escaneos()
{
    QFETCH(bool, equivalentes);
    QFETCH(QString, prefijos);
    QFETCH(QString, valor);
    QFETCH(bool, noCentavos);
    QFETCH(QString, codigo);
    QFETCH(QString, encontrado);
    QFETCH(QString, precio);
    QFETCH(QString, descripcion);
    gCodigosEquivalentes = equivalentes;
    gPesablesPrefijos = prefijos;
    // An empty valor leaves the setting as it was, so the GTIN rows need not name one.
    if (!valor.isEmpty())
        gPesablesValor = valor;
    gNoCentavos = noCentavos;

    frmProductos w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TiendaPrueba::Escanear(w, codigo);

    // The box shows the code as stored, which may differ from the one scanned.
    QCOMPARE(w.txtCodigo->Text(), encontrado);
    QCOMPARE(w.txtPrecio->Text(), precio);
    QCOMPARE(w.txtDescripcion->Text(), descripcion);
    // The scan box is empty again and the timer runs whether or not the article was found.
    QCOMPARE(w.txtCodBar->Text(), QString());
    QVERIFY(w.tmrUno->isActive());
    if (encontrado.isEmpty())
        QCOMPARE(w.txtProducto->Text(), BusquedaProducto::NoEncontrado);
    else
        QVERIFY(w.chkHabil->isChecked());
}

void TestOtrasFormas::unaSentenciaConParametros()
{
    // A GTIN goes in one statement with its other forms, a scale's code
    // exactly first and then under its article's forms: one statement for
    // all the forms, prepared once; no code is ever part of a statement's
    // text.
    gCodigosEquivalentes = true;
    gPesablesPrefijos = u"20-29"_s;
    frmProductos w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Called once the window is up, so that the counts below concern the scans.
    SqlitePrueba::AnotarEnviados();
    // The order matters for the last check: 4006381333931 must be scanned last, as the box shows
    // only the latest result.
    const QStringList codigos = {u"012345678905"_s, u"2012345012349"_s, u"00036000291452"_s,
                                 u"4006381333931"_s};
    for (const QString &codigo : codigos)
        TiendaPrueba::Escanear(w, codigo);
    // Statement addresses, used for identity only: four executions with a single address mean that
    // one prepared statement was used again.
    QSet<const void *> formas;
    int exactas = 0, conFormas = 0;
    for (const SqlitePrueba::Enviado &e : SqlitePrueba::Enviados()) {
        for (const QString &codigo : codigos)
            QVERIFY2(!e.texto.contains(codigo), qPrintable(e.texto));
        // Tested before the plain lookup, so a statement that contains both texts is counted once,
        // as one with forms.
        if (e.texto.contains(u"CodBar IN"_s)) {
            formas.insert(e.sentencia);
            ++conFormas;
        } else if (e.texto.contains(u"From VWProductos"_s)) {
            ++exactas;
        }
    }
    QCOMPARE(exactas, 1);   // the scale's code
    QCOMPARE(conFormas, 4); // each code once
    QCOMPARE(formas.size(), 1);
    QCOMPARE(w.txtCodigo->Text(), u"4006381333931"_s); // the exact one ranks first
}

void TestOtrasFormas::dichoPesable()
{
    // The spoken price is the weight's price that the box shows.
    QStringList dicho;
    // A local class cannot use the variables of the function around it, so the list comes in by
    // reference through the constructor. The list must outlive each voice that writes to it.
    class VozPrueba : public Voz
    {
    public:
        explicit VozPrueba(QStringList &dicho) : m_dicho(dicho) {}
        void Decir(const QString &texto) override { m_dicho << texto; }

    private:
        QStringList &m_dicho;
    };
    // The factory captures the local list by reference, so it has to be taken out before this
    // function ends.
    PruebaVoz::Fabricar([&] { return std::make_unique<VozPrueba>(dicho); });
    gHablarPrecio = true;
    gPesablesPrefijos = u"24"_s;
    gPesablesValor = u"2"_s;
    {
        frmProductos w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        TiendaPrueba::Escanear(w, u"2400001007509"_s);
    }
    // Both are undone before the comparison, because a failing QCOMPARE returns at once and
    // cleanup() does not reset them.
    gHablarPrecio = false;
    PruebaVoz::Fabricar(nullptr);
    // Comparing the whole list also proves that the price is spoken once, with no other text. The
    // amount is the rounded 3.76, not the 5.01 per kilogram.
    QCOMPARE(dicho, QStringList{u"Por kilo, tres dólares con setenta y seis centavos"_s});
}

QTEST_MAIN(TestOtrasFormas)
#include "tst_otrasformas.moc"
