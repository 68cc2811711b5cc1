/*
 * Checks CargarPreferencias, which reads the rows of the Preferencias table into global variables.
 * The helper cargar writes a database file, connects to it and runs the loader, and the tests then
 * compare the globals. They pin down how flags, amounts, captions and plain texts are read, and
 * what is left when loading stops halfway. The last three cover a missing table, a damaged one and
 * one that cannot be created. As the globals outlive a test, they must be reset before each load.
 */
#include "base/ErrorSistema.h"
#include "data/database/BaseDatos.h"
#include "data/state/Preferencias.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;

using Filas = QList<std::pair<QString, QVariant>>;

// Each test builds a small SQLite shop with the rows it needs, connects to it
// and runs the loader on fresh shared state.
class TestPreferencias : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void banderas_data();
    void banderas();
    void impuesto_data();
    void impuesto();
    void paradaEnFallo_data();
    void paradaEnFallo();
    void titulos_data();
    void titulos();
    void textosYReales();
    void filaRepetida();
    void sinTabla();
    void otroErrorNoCreaLaTabla();
    void tablaQueNoSePuedeCrear();

private:
    void cargar(const Filas &filas, bool conTabla = true);
    bool hayTabla();
    // Optional so that init can replace it; the old directory is deleted with its files when that
    // happens.
    std::optional<QTemporaryDir> m_dir;
};

// Qt Test calls this before each test function and again for each data row. A fresh directory
// matters as much as the reset: cargar creates its tables without checking for old ones, so a file
// left from the row before would make it fail.
void TestPreferencias::init()
{
    PruebaPreferencias::Restablecer();
    m_dir.emplace();
}

// Writes the given rows and loads them. With conTabla false the rows are ignored and the database
// holds Productos alone, so that the loader meets a missing table.
void TestPreferencias::cargar(const Filas &filas, bool conTabla)
{
    const QString archivo = m_dir->filePath(u"tienda.db"_s);
    {
        // This connection and its query live in a block of their own, because Qt wants no object
        // still using a connection when removeDatabase drops it.
        QSqlDatabase bd = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"fixture"_s);
        bd.setDatabaseName(archivo);
        QVERIFY(bd.open());
        QSqlQuery q(bd);
        QVERIFY(q.exec(u"create table Productos (IdProducto integer primary key)"_s));
        if (conTabla) {
            QVERIFY(
                q.exec(u"create table Preferencias (IdPropiedad integer primary key "
                       "autoincrement, Propiedad nvarchar(50), Valor nvarchar(500), Tipo int)"_s));
            for (const auto &[clave, valor] : filas) {
                // Values are bound, not pasted into the SQL, so a null QVariant is stored as NULL
                // and an empty text stays an empty text.
                QVERIFY(q.prepare(u"insert into Preferencias (Propiedad, Valor) values (?, ?)"_s));
                q.addBindValue(clave);
                q.addBindValue(valor);
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
        }
    }
    QSqlDatabase::removeDatabase(u"fixture"_s);
    AjustesBD ajustes;
    ajustes.proveedor = u"SQLite"_s;
    ConectarBD(archivo, QString(), ajustes);
    CargarPreferencias();
}

// Counting gives one row even for an empty table, so false means that the query itself failed, as
// it does when the table is missing.
bool TestPreferencias::hayTabla()
{
    QSqlQuery q(gConexion());
    return q.exec(u"select count(*) from Preferencias"_s) && q.next();
}

void TestPreferencias::banderas_data()
{
    QTest::addColumn<QVariant>("valor"); // null: no row at all
    QTest::addColumn<bool>("bandera");
    QTest::newRow("uno") << QVariant(u"1"_s) << true;
    QTest::newRow("cero") << QVariant(u"0"_s) << false;
    QTest::newRow("vacio") << QVariant(u""_s) << false;
    // A null QString inside a valid QVariant: the row is written, with NULL as its value. The
    // plain QVariant() of "sin fila" is invalid, and then no row is written.
    QTest::newRow("nulo") << QVariant(QMetaType::fromType<QString>()) << false;
    // The text must be exactly "1": blanks are not trimmed and no other word or number counts as
    // set.
    QTest::newRow("blanco antes") << QVariant(u" 1"_s) << false;
    QTest::newRow("blanco despues") << QVariant(u"1 "_s) << false;
    QTest::newRow("si") << QVariant(u"si"_s) << false;
    QTest::newRow("true") << QVariant(u"true"_s) << false;
    QTest::newRow("menos uno") << QVariant(u"-1"_s) << false;
    QTest::newRow("sin fila") << QVariant() << false;
}

// Every flag key reads the same way; NoVideo is the inverse.
void TestPreferencias::banderas()
{
    QFETCH(QVariant, valor);
    QFETCH(bool, bandera);
    Filas filas;
    if (valor.isValid())
        filas = {{u"CajaVentas"_s, valor},
                 {u"NoVideo"_s, valor},
                 {u"NoCentavos"_s, valor},
                 {u"VentaClienteMora"_s, valor}};
    cargar(filas);
    QCOMPARE(gCajaVentas, bandera);
    QCOMPARE(gNoCentavos, bandera);
    QCOMPARE(gVentaClienteMora, bandera);
    // With "1" the global is false; with any other value here, or no row, it is true.
    QCOMPARE(gNoVideo, !bandera);
}

void TestPreferencias::impuesto_data()
{
    QTest::addColumn<QString>("texto");
    // Amounts are compared in ten-thousandths, so 12.5 is 125000.
    QTest::addColumn<qint64>("diezmilesimas");
    QTest::newRow("entero") << u"12"_s << qint64(120000);
    QTest::newRow("decimal") << u"12.5"_s << qint64(125000);
    // A comma is no decimal mark: reading ends there, and 12 is left of "12,5".
    QTest::newRow("coma") << u"12,5"_s << qint64(120000);
    QTest::newRow("porcentaje") << u"15%"_s << qint64(150000);
    QTest::newRow("sin digitos") << u"IVA"_s << qint64(0);
    // Blanks are skipped even between digits, so " 1 2 " reads as 12.
    QTest::newRow("blancos") << u" 1 2 "_s << qint64(120000);
    // The fifth decimal is rounded, not cut: 123456.7 ten-thousandths become 123457.
    QTest::newRow("cinco decimales") << u"12.34567"_s << qint64(123457);
}

void TestPreferencias::impuesto()
{
    QFETCH(QString, texto);
    QFETCH(qint64, diezmilesimas);
    cargar({{u"ImpuestoVentas"_s, texto}, {u"FormulaPrecio"_s, u"COSTO*2"_s}});
    QCOMPARE(gImpuestoVentas.diezmilesimas(), diezmilesimas);
    QCOMPARE(gFormulaPrecio, u"COSTO*2"_s); // loading went on
}

void TestPreferencias::paradaEnFallo_data()
{
    QTest::addColumn<QString>("clave");
    QTest::newRow("ImpuestoVentas") << u"ImpuestoVentas"_s;
    QTest::newRow("VarianteMaxPrecio") << u"VarianteMaxPrecio"_s;
}

// An amount too large stops the loading at its key, silently: the keys before
// it are loaded, that key and all after it keep their starting values.
void TestPreferencias::paradaEnFallo()
{
    QFETCH(QString, clave);
    const bool enImpuesto = clave == u"ImpuestoVentas";
    // The numbers on the right give the order in which the keys are loaded, which is not the order
    // of the rows. VarianteMaxPrecio fails in both cases, so loading stops at 26 when the tax is
    // too large and at 45 otherwise. Keys 27, 30 and 39 therefore tell the two cases apart, while
    // those from 51 on stay unloaded in both.
    cargar({{u"CajaVentas"_s, u"1"_s},           // 1
            {u"VarianteMaxPrecio"_s, u"1E16"_s}, // 45, not even 922337203685477 fits
            {u"ImpuestoVentas"_s, enImpuesto ? u"1E300"_s : u"12"_s}, // 26
            {u"FormulaPrecio"_s, u"COSTO*2"_s},                       // 27
            {u"NoCentavos"_s, u"1"_s},                                // 30
            {u"DocPredVenta"_s, u"Factura"_s},                        // 39
            {u"Familias"_s, u"1"_s},                                  // 51
            {u"DescripFamilias"_s, u"Depto"_s},                       // 61
            {u"VariacionPrecio"_s, u"5"_s},                           // 78
            {u"VentaClienteMora"_s, u"1"_s}});                        // 85
    QVERIFY(gCajaVentas);
    QCOMPARE(gImpuestoVentas.diezmilesimas(), enImpuesto ? 0 : 120000);
    QCOMPARE(gFormulaPrecio.isEmpty(), enImpuesto);
    QCOMPARE(gNoCentavos, !enImpuesto);
    QCOMPARE(gDocPredVenta.isEmpty(), enImpuesto);
    // In ten-thousandths 1E16 is 1E20, beyond the 9.2E18 or so that 64 bits hold.
    QCOMPARE(gVarianteMaxPrecio.diezmilesimas(), 0);
    QVERIFY(!gFamilias);
    QCOMPARE(gVariacionPrecio, 0.0);
    QVERIFY(!gVentaClienteMora);
    // Never an empty caption, even when loading stopped before them.
    QCOMPARE(gDescripFamilias, u"Familia"_s);
    QCOMPARE(gDescripMarcas, u"Marca"_s);
    QVERIFY(hayTabla());
}

void TestPreferencias::titulos_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("familias");
    QTest::addColumn<QString>("marcas");
    QTest::newRow("sin fila") << QVariant() << u"Familia"_s << u"Marca"_s;
    QTest::newRow("vacio") << QVariant(u""_s) << u"Familia"_s << u"Marca"_s;
    QTest::newRow("nulo") << QVariant(QMetaType::fromType<QString>()) << u"Familia"_s << u"Marca"_s;
    // A caption of spaces alone counts as empty and gives way to the default.
    QTest::newRow("blancos") << QVariant(u"   "_s) << u"Familia"_s << u"Marca"_s;
    // Once a caption holds something else, its outer spaces are kept.
    QTest::newRow("con blancos") << QVariant(u"  Línea "_s) << u"  Línea "_s << u"  Línea "_s;
    // A tab is not taken for a blank, so it stands as a caption.
    QTest::newRow("tabulador") << QVariant(u"\t"_s) << u"\t"_s << u"\t"_s;
}

void TestPreferencias::titulos()
{
    QFETCH(QVariant, valor);
    QFETCH(QString, familias);
    QFETCH(QString, marcas);
    Filas filas;
    if (valor.isValid())
        filas = {{u"DescripFamilias"_s, valor}, {u"DescripMarcas"_s, valor}};
    cargar(filas);
    QCOMPARE(gDescripFamilias, familias);
    QCOMPARE(gDescripMarcas, marcas);
}

void TestPreferencias::textosYReales()
{
    // The percent sign is dropped without dividing by 100: "0.05 %" gives 0.05.
    cargar({{u"FormulaGanancia"_s, u" (PRECIO-COSTO)/COSTO "_s},
            {u"DocPredCaja"_s, u"Nota de venta"_s},
            {u"VarianteMaxPrecio"_s, u"7.5"_s},
            {u"VariacionPrecio"_s, u"0.05 %"_s}});
    QCOMPARE(gFormulaGanancia, u" (PRECIO-COSTO)/COSTO "_s);
    QCOMPARE(gDocPredCaja, u"Nota de venta"_s);
    QCOMPARE(gVarianteMaxPrecio.diezmilesimas(), 75000);
    QCOMPARE(gVariacionPrecio, 0.05);
}

void TestPreferencias::filaRepetida()
{
    // With two rows for one key, the one inserted first, which has the lower IdPropiedad, gives
    // the value.
    cargar({{u"FormulaPrecio"_s, u"COSTO*1.3"_s}, {u"FormulaPrecio"_s, u"COSTO*9"_s}});
    QCOMPARE(gFormulaPrecio, u"COSTO*1.3"_s);
}

// A database without the table: it is created, nothing is loaded, and the
// next start finds it empty and every preference at its default.
void TestPreferencias::sinTabla()
{
    cargar({}, false);
    QVERIFY(hayTabla());
    QVERIFY(!gNoVideo); // nothing was loaded, not even the inverted flag
    QCOMPARE(gDescripFamilias, u"Familia"_s);
    QCOMPARE(gDescripMarcas, u"Marca"_s);

    // Stands for the second start, on the same connection. The table now exists but has no rows,
    // so loading runs through and gNoVideo turns true, which tells this start from the first.
    PruebaPreferencias::Restablecer();
    CargarPreferencias();
    QVERIFY(gNoVideo);
    QCOMPARE(gDescripFamilias, u"Familia"_s);
    QCOMPARE(gDescripMarcas, u"Marca"_s);
}

// A lookup that fails for another reason stops the loading and creates nothing.
void TestPreferencias::otroErrorNoCreaLaTabla()
{
    cargar({});
    QSqlQuery q(gConexion());
    QVERIFY(q.exec(u"drop table Preferencias"_s));
    // The table is found but selecting Valor fails, which is a different error from a missing
    // table.
    QVERIFY(q.exec(u"create table Preferencias (Propiedad nvarchar(50))"_s)); // no Valor
    PruebaPreferencias::Restablecer();
    CargarPreferencias();
    QVERIFY(!gNoVideo);
    QVERIFY(q.exec(u"select * from Preferencias"_s));
    QCOMPARE(q.record().count(), 1); // still the broken table
}

// The one failure the loader passes on: the missing table cannot be created
// (here an index holds the name), so start-up ends with that error.
void TestPreferencias::tablaQueNoSePuedeCrear()
{
    cargar({});
    QSqlQuery q(gConexion());
    QVERIFY(q.exec(u"drop table Preferencias"_s));
    // SQLite keeps tables and indexes in one set of names. Reading Preferencias still reports no
    // such table, but creating it fails because the index has the name.
    QVERIFY(q.exec(u"create index Preferencias on Productos (IdProducto)"_s));
    PruebaPreferencias::Restablecer();
    try {
        CargarPreferencias();
        QFAIL("no error");
    } catch (const ErrorSistema &e) {
        // The error that comes out must be that of the failed creation, not the missing table that
        // led to it.
        QVERIFY(e.numero() != NumeroError::TablaInexistente);
        QVERIFY2(e.descripcion().contains(u"index"_s), qPrintable(e.descripcion()));
    }
}

QTEST_GUILESS_MAIN(TestPreferencias)
#include "tst_preferencias.moc"
