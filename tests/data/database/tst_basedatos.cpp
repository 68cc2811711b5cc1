/*
 * Checks the embedded database from end to end: each test gets a fresh file with four known rows,
 * opens gConexion on it and calls BuscarDato, CrearTablaPreferencias or ConectarBD. Results are
 * judged by the value returned, by the ErrorSistema thrown, or by the statements SQLite reports
 * having run. Every test shares the global connection, the default locale and one temporary
 * folder, so init rebuilds the first two and the data file before each test and each data row.
 */
#include "base/ErrorSistema.h"
#include "data/database/BaseDatos.h"
#include "data/database/Credenciales.h"
#include "tests/data/database/SqlitePrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

// The embedded database: lookups, statements, errors and the preference table.
class TestBaseDatos : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void enunciado_data();
    void enunciado();
    void valor_data();
    void valor();
    void tablaInexistente();
    void otroError();
    void creaTablaPreferencias();
    void tablaPreferenciasExistente();
    void archivoInexistente_data();
    void archivoInexistente();
    void rutaRelativa();
    void proveedorDesconocido();

private:
    // Path of the database that init makes anew; the name stays the same from test to test.
    QString m_archivo;
    // Lives as long as the test object, so files left in it are seen by later tests until
    // something removes them.
    QTemporaryDir m_dir;
};

namespace
{

AjustesBD Sqlite()
{
    AjustesBD ajustes;
    ajustes.proveedor = u"SQLite"_s;
    return ajustes;
}

} // namespace

// The order matters: the file is filled before gConexion opens it, and recording starts last
// because it needs the open handle. Whatever ran while connecting is therefore not in the record a
// test reads.
void TestBaseDatos::init()
{
    QVERIFY(m_dir.isValid());
    QLocale::setDefault(QLocale::c());
    m_archivo = m_dir.filePath(u"tienda.db"_s);
    QFile::remove(m_archivo);
    // The rows cover the cases looked up below: a NULL text, a NULL number, a negative number
    // beyond a million, a tenth, and Id 3 twice, so that a condition on Id alone can match two
    // rows.
    SqlitePrueba::Ejecutar(
        m_archivo, "CREATE TABLE Datos (Id INTEGER, Texto TEXT, Numero REAL, Entero INTEGER);"
                   "INSERT INTO Datos VALUES (1, 'uno', 12.5, 1234567), (2, 'dos', NULL, 8),"
                   " (3, NULL, -1234567.25, -3), (3, 'tres bis', 0.1, 0);");
    ConectarBD(m_archivo, u"CAJA1\\ORVANE"_s, Sqlite());
    SqlitePrueba::AnotarEnviados();
}

void TestBaseDatos::cleanup()
{
    // Undoes the Spanish locale that valor() may have set, even when the test failed halfway.
    QLocale::setDefault(QLocale::c());
    // The embedded database needs no login: the credentials file is never made.
    QVERIFY(!QFile::exists(RutaCredenciales()));
}

void TestBaseDatos::enunciado_data()
{
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("condicion");
    QTest::addColumn<QString>("enviado");
    QTest::newRow("sin condición")
        << u"Datos"_s << u"Texto"_s << QString() << u"select Texto as ElDato from Datos;"_s;
    // A condition of blanks only counts as none: no "where" is sent.
    QTest::newRow("condición de blancos")
        << u"Datos"_s << u"Texto"_s << u"   "_s << u"select Texto as ElDato from Datos;"_s;
    // Blanks around the table, field and condition are trimmed: "  Id=2 " becomes "where Id=2;".
    QTest::newRow("blancos alrededor") << u" Datos "_s << u"Texto "_s << u"  Id=2 "_s
                                       << u"select Texto as ElDato from Datos where Id=2;"_s;
    // Only the ends are trimmed; the doubled blanks inside the condition must reach SQLite as they
    // are.
    QTest::newRow("condición intacta")
        << u"Datos"_s << u"Texto"_s << u"Texto='uno'  and  Id = 1"_s
        << u"select Texto as ElDato from Datos where Texto='uno'  and  Id = 1;"_s;
}

void TestBaseDatos::enunciado()
{
    QFETCH(QString, tabla);
    QFETCH(QString, campo);
    QFETCH(QString, condicion);
    QFETCH(QString, enviado);
    BuscarDato(tabla, campo, condicion);
    // The whole list is compared, so a lookup that ran a second statement would fail here as well.
    QCOMPARE(SqlitePrueba::TextosEnviados(), QStringList{enviado});
}

void TestBaseDatos::valor_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("condicion");
    QTest::addColumn<QString>("valor");
    QTest::newRow("texto") << u"C"_s << u"Texto"_s << u"Id=2"_s << u"dos"_s;
    // Id>1 matches three rows, Ids 2, 3 and 3; the first of them, 'dos', is the answer.
    QTest::newRow("varias filas: la primera") << u"C"_s << u"Texto"_s << u"Id>1"_s << u"dos"_s;
    QTest::newRow("sin condición: la primera") << u"C"_s << u"Texto"_s << QString() << u"uno"_s;
    // A NULL field and, in the next row, a condition that matches nothing both give an empty text,
    // so the caller cannot tell them apart.
    QTest::newRow("NULL") << u"C"_s << u"Texto"_s << u"Id=3"_s << QString();
    QTest::newRow("ninguna fila") << u"C"_s << u"Texto"_s << u"Id=99"_s << QString();
    QTest::newRow("decimal") << u"C"_s << u"Numero"_s << u"Id=1"_s << u"12.5"_s;
    QTest::newRow("coma decimal") << u"es_ES"_s << u"Numero"_s << u"Id=1"_s << u"12,5"_s;
    // The locale changes the decimal sign but adds no grouping: -1234567.25 gives "-1234567,25",
    // not "-1.234.567,25".
    QTest::newRow("sin separador de miles")
        << u"es_ES"_s << u"Numero"_s << u"Id=3"_s << u"-1234567,25"_s;
    QTest::newRow("décimo exacto")
        << u"es_ES"_s << u"Numero"_s << u"Texto='tres bis'"_s << u"0,1"_s;
    QTest::newRow("entero") << u"es_ES"_s << u"Entero"_s << u"Id=1"_s << u"1234567"_s;
    // 8 * 1.5 is the real number 12.0, and it is written without decimals.
    QTest::newRow("expresión") << u"es_ES"_s << u"Entero * 1.5"_s << u"Id=2"_s << u"12"_s;
}

void TestBaseDatos::valor()
{
    QFETCH(QString, locale);
    QFETCH(QString, campo);
    QFETCH(QString, condicion);
    QFETCH(QString, valor);
    QLocale::setDefault(QLocale(locale));
    const QString dato = BuscarDato(u"Datos"_s, campo, condicion);
    QCOMPARE(dato, valor);
    QCOMPARE(dato.isNull() || dato.isEmpty(), valor.isEmpty());
}

void TestBaseDatos::tablaInexistente()
{
    try {
        BuscarDato(u"Preferencias"_s, u"Valor"_s, u"Propiedad='CajaVentas'"_s);
        // Reached only if the lookup did not throw; QFAIL then records the failure and leaves the
        // function.
        QFAIL("no error");
    } catch (const ErrorSistema &e) {
        // A missing table has a number of its own, which callers can test for without reading the
        // message.
        QCOMPARE(e.numero(), NumeroError::TablaInexistente);
        QVERIFY2(e.descripcion().contains(u"Preferencias"_s), qPrintable(e.descripcion()));
    }
}

void TestBaseDatos::otroError()
{
    try {
        BuscarDato(u"Datos"_s, u"NoHay"_s, QString());
        QFAIL("no error");
    } catch (const ErrorSistema &e) {
        // SQLite gives this same code for a missing table, so this test and the one above together
        // require the two cases to be told apart by more than the code.
        QCOMPARE(e.numero(), SQLITE_ERROR);
        QVERIFY2(e.descripcion().contains(u"no such column"_s), qPrintable(e.descripcion()));
    }
}

void TestBaseDatos::creaTablaPreferencias()
{
    CrearTablaPreferencias();
    // Reading the record empties it, so the size counts only what CrearTablaPreferencias sent: a
    // single statement.
    const QStringList enviados = SqlitePrueba::TextosEnviados();
    QCOMPARE(enviados.size(), 1);
    QVERIFY(enviados[0].startsWith(u"CREATE TABLE [Preferencias]"_s));
    QCOMPARE(BuscarDato(u"Preferencias"_s, u"Valor"_s, u"Propiedad='NoHay'"_s), QString());
    QSqlQuery q(gConexion());
    QVERIFY(q.exec(
        u"insert into Preferencias (Propiedad, Valor, Tipo) values ('A', 'x', 1), ('B', NULL, NULL)"_s));
    // The insert names no IdPropiedad, so the table itself must number the rows, 1 and then 2.
    QCOMPARE(BuscarDato(u"Preferencias"_s, u"IdPropiedad"_s, u"Propiedad='A'"_s), u"1"_s);
    QCOMPARE(BuscarDato(u"Preferencias"_s, u"IdPropiedad"_s, u"Propiedad='B'"_s), u"2"_s);
    QCOMPARE(BuscarDato(u"Preferencias"_s, u"Valor"_s, u"Propiedad='A'"_s), u"x"_s);
}

void TestBaseDatos::tablaPreferenciasExistente()
{
    CrearTablaPreferencias();
    // The second creation must throw rather than pass in silence over the table already there.
    QVERIFY_THROWS_EXCEPTION(ErrorSistema, CrearTablaPreferencias());
}

void TestBaseDatos::archivoInexistente_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::newRow("archivo") << u"otra.db"_s;
    QTest::newRow("carpeta") << u"falta/otra.db"_s;
    // Resolves to the temporary folder itself, a path that exists but is no database file.
    QTest::newRow("es carpeta") << u"."_s;
}

void TestBaseDatos::archivoInexistente()
{
    QFETCH(QString, nombre);
    const QString ruta = m_dir.filePath(nombre);
    // SQLite by default creates a missing file when it opens one. Comparing the folder before and
    // after shows that the failed connection left neither a file nor a folder behind.
    const QStringList antes = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    try {
        ConectarBD(ruta, QString(), Sqlite());
        QFAIL("no error");
    } catch (const ErrorSistema &e) {
        QVERIFY2(e.descripcion().contains(QFileInfo(ruta).absoluteFilePath()),
                 qPrintable(e.descripcion()));
    }
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
    // init had left gConexion open on the good file; after the failed attempt it must not still be
    // open.
    QVERIFY(!gConexion().isOpen());
}

void TestBaseDatos::rutaRelativa()
{
    // A relative name starts at the program's folder, wherever the process runs.
    const QDir programa(QCoreApplication::applicationDirPath());
    // The temporary folder's own unique name is reused under the program's folder, which keeps
    // this copy apart from other files there.
    const QString relativa = QDir(m_dir.path()).dirName() + u"/tienda.db"_s;
    QFile::remove(programa.filePath(relativa));
    QVERIFY(programa.mkpath(QDir(m_dir.path()).dirName()));
    QVERIFY(QFile::copy(m_archivo, programa.filePath(relativa)));
    const QString previo = QDir::currentPath();
    // From the root folder, a name resolved against the current directory would miss the copy.
    QDir::setCurrent(QDir::rootPath());
    ConectarBD(relativa, QString(), Sqlite());
    QDir::setCurrent(previo);
    QCOMPARE(BuscarDato(u"Datos"_s, u"Texto"_s, u"Id=1"_s), u"uno"_s);
    // The connection goes first, since its file lies in the folder deleted next.
    QSqlDatabase::removeDatabase(u"gConexion"_s);
    QVERIFY(QDir(programa.filePath(QDir(m_dir.path()).dirName())).removeRecursively());
}

void TestBaseDatos::proveedorDesconocido()
{
    AjustesBD ajustes;
    ajustes.proveedor = u"MSDASQL"_s;
    try {
        ConectarBD(m_archivo, QString(), ajustes);
        QFAIL("no error");
    } catch (const ErrorSistema &e) {
        // The constant has its top bit set, so as a signed 32-bit number it is negative:
        // -2146824582.
        QCOMPARE(e.numero(), qint32(0x800A0E7Au));
        QVERIFY2(e.descripcion().contains(u"MSDASQL"_s), qPrintable(e.descripcion()));
    }
}

// Creates a QCoreApplication without a GUI; rutaRelativa needs it for applicationDirPath.
QTEST_GUILESS_MAIN(TestBaseDatos)
#include "tst_basedatos.moc"
