/*
 * Opens connections through ODBC and through the settings kept in the registry, and checks what
 * reaches the other end. A fake TDS listener receives the login that FreeTDS sends, so the user,
 * password, database and language can be compared with what was asked; it gives no answer, so
 * those connections must end in an ErrorSistema. The SQLite ODBC driver then stands in for a
 * server that does answer. The tests share a credentials file and registry hives, which init
 * resets each time, so a test may overwrite either of them.
 */
#include "base/ErrorSistema.h"
#include "data/database/BaseDatos.h"
#include "data/database/Credenciales.h"
#include "tests/data/database/CredencialesPrueba.h"
#include "tests/data/database/ServidorTdsFalso.h"
#include "tests/platform/registrystore/ColmenasPrueba.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

// Opening the connection: what the server receives, servers that do not
// answer, the ODBC client over the SQLite driver, and the registry settings.
class TestConexionBD : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void loginEnviado_data();
    void loginEnviado();
    void servidorMudo();
    void servidorInalcanzable_data();
    void servidorInalcanzable();
    void odbcSobreSqlite();
    void ajustesPredeterminados();
    void ajustesDelRegistro_data();
    void ajustesDelRegistro();
    void conectaConElRegistro();

private:
    // Shared by the whole run, so a test removes its database file before creating it again.
    QTemporaryDir m_dir;
};

namespace
{

// Written to the credentials file by init, then searched for in error texts, where it must not
// appear.
const auto ClaveOriginal = u"pzdwhotlue5"_s;

// Sets only the driver and the login limit; the provider keeps the default of AjustesBD, which
// here leads through ODBC.
AjustesBD Odbc(const QString &controlador, int segundos = 15)
{
    AjustesBD ajustes;
    ajustes.controlador = controlador;
    ajustes.segundosLogin = segundos;
    return ajustes;
}

// Returns SQLite's error text, empty on success, so that the calling test can compare it and show
// the reason for a failure. Price 2 is NULL on purpose.
QString CrearTienda(const QString &archivo)
{
    sqlite3 *db = nullptr;
    sqlite3_open(archivo.toUtf8().constData(), &db);
    char *error = nullptr;
    sqlite3_exec(db,
                 "CREATE TABLE Precios (IdPrecio INTEGER, Precio REAL);"
                 "INSERT INTO Precios VALUES (1, 12.5), (2, NULL);",
                 nullptr, nullptr, &error);
    // Copied before sqlite3_free releases the message; a null pointer, meaning no error, becomes
    // an empty text.
    const QString texto = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    return texto;
}

} // namespace

void TestConexionBD::initTestCase()
{
    // TDS 7.0 sends its login straight away, without the pre-login exchange.
    qputenv("TDSVER", "7.0");
    QVERIFY(m_dir.isValid());
}

void TestConexionBD::init()
{
    QLocale::setDefault(QLocale::c());
    // Without this, the registry values written by one data row would still be there for the next.
    ColmenasPrueba::Borrar();
    // The suite's login, as IT would give it to the station.
    EscribirCredenciales("Usuario=sa\nClave=" + ClaveOriginal.toUtf8() + '\n',
                         QFile::ReadOwner | QFile::WriteOwner);
}

void TestConexionBD::loginEnviado_data()
{
    QTest::addColumn<QByteArray>("archivo");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("clave");
    // No file contents: the login that init wrote stays in place.
    QTest::newRow("de la prueba") << QByteArray() << u"sa"_s << ClaveOriginal;
    // The password holds a non-ASCII letter and the marks that separate or close values in a
    // connection string. It must arrive unchanged after passing through the file, the connection
    // string and the driver.
    QTest::newRow("cambiado") << QByteArray("Usuario=cajero\nClave=ñu;x}y=\n") << u"cajero"_s
                              << u"ñu;x}y="_s;
}

void TestConexionBD::loginEnviado()
{
    QFETCH(QByteArray, archivo);
    QFETCH(QString, usuario);
    QFETCH(QString, clave);
    if (!archivo.isEmpty())
        EscribirCredenciales(archivo, QFile::ReadOwner | QFile::WriteOwner);
    ServidorTdsFalso servidor;
    // The port is asked of the listener, so it has to exist before the address can be written, in
    // the "host,port" form.
    const QString destino = u"127.0.0.1,%1"_s.arg(servidor.puerto());
    try {
        ConectarBD(u"Tienda Uno"_s, destino, Odbc(u"FreeTDS"_s));
        QFAIL("the server never answers the login");
    } catch (const ErrorSistema &e) {
        // The message replaces the compared text on failure, so a leaked password is not printed a
        // second time by the test.
        QVERIFY2(!e.texto().contains(clave), "the password is in the error");
    }
    // Comes before the comparisons because the listener's fields hold the login only once it has
    // arrived.
    QVERIFY(servidor.esperarLogin());
    QCOMPARE(servidor.usuario, usuario);
    // QCOMPARE would print both passwords on a mismatch; this prints only the message.
    QVERIFY2(servidor.clave == clave, "the server received another password");
    QCOMPARE(servidor.baseDatos, u"Tienda Uno"_s);
    QCOMPARE(servidor.idioma, u"Spanish"_s);
    // Only the start is compared, which leaves open whether the client adds the port to the name.
    QVERIFY(servidor.servidor.startsWith(u"127.0.0.1"_s));
    QVERIFY(!gConexion().isOpen());
}

void TestConexionBD::servidorMudo()
{
    // Accepts and never answers: the login timeout ends the wait.
    ServidorTdsFalso servidor(true);
    QElapsedTimer reloj;
    reloj.start();
    // The limit is one second instead of the default 15, to keep the test short. The time taken is
    // reported below but not checked.
    QVERIFY_THROWS_EXCEPTION(
        ErrorSistema,
        ConectarBD(u"VeltoEP"_s, u"127.0.0.1,%1"_s.arg(servidor.puerto()), Odbc(u"FreeTDS"_s, 1)));
    qInfo("gave up after %lld ms", qlonglong(reloj.elapsed()));
    // Shows that the login did arrive, so the error came from waiting for the answer and not from
    // failing to connect.
    QVERIFY(servidor.esperarLogin());
}

void TestConexionBD::servidorInalcanzable_data()
{
    QTest::addColumn<QString>("servidor");
    // Port 1 of the local machine, where no listener is expected.
    QTest::newRow("puerto cerrado") << u"127.0.0.1,1"_s;
}

void TestConexionBD::servidorInalcanzable()
{
    QFETCH(QString, servidor);
    QElapsedTimer reloj;
    reloj.start();
    try {
        ConectarBD(u"VeltoEP"_s, servidor, Odbc(u"FreeTDS"_s, 1));
        QFAIL("no error");
    } catch (const ErrorSistema &e) {
        qInfo("%s after %lld ms", qPrintable(e.texto()), qlonglong(reloj.elapsed()));
        QVERIFY(e.numero() != 0);
        QVERIFY(e.descripcion().contains(u"connect"_s, Qt::CaseInsensitive));
        QVERIFY(!e.texto().contains(ClaveOriginal));
        // what() is checked apart from texto(), since either one could end up in a log.
        QVERIFY(!QString::fromUtf8(e.what()).contains(ClaveOriginal));
    }
}

// Runs the same lookups as the embedded database over ODBC, to show that callers get the same
// results by either way: local decimal sign, empty text for NULL or no row, and the same number
// for a missing table. The file's path is passed as the database name.
void TestConexionBD::odbcSobreSqlite()
{
    const QString archivo = m_dir.filePath(u"odbc.db"_s);
    QFile::remove(archivo);
    QCOMPARE(CrearTienda(archivo), QString());

    // No instance: the driver ignores the server, and there is none to look up.
    ConectarBD(archivo, u"CAJA1"_s, Odbc(u"SQLite3"_s));
    QLocale::setDefault(QLocale(u"es_ES"_s));
    QCOMPARE(BuscarDato(u"Precios"_s, u"Precio"_s, u"IdPrecio=1"_s), u"12,5"_s);
    QCOMPARE(BuscarDato(u"Precios"_s, u"Precio"_s, u"IdPrecio=2"_s), QString());
    // There is no price 3, so this is the case of no row, while price 2 above is a row with NULL.
    QCOMPARE(BuscarDato(u"Precios"_s, u"Precio"_s, u"IdPrecio=3"_s), QString());
    try {
        BuscarDato(u"Preferencias"_s, u"Valor"_s, u"Propiedad='CajaVentas'"_s);
        QFAIL("no error");
    } catch (const ErrorSistema &e) {
        QVERIFY2(e.numero() == NumeroError::TablaInexistente, qPrintable(e.texto()));
    }
    CrearTablaPreferencias();
    // The lookup that threw before the table was made now finds it, and gives an empty text
    // because it has no rows.
    QCOMPARE(BuscarDato(u"Preferencias"_s, u"Valor"_s, u"Propiedad='CajaVentas'"_s), QString());
    try {
        CrearTablaPreferencias();
        QFAIL("no error");
    } catch (const ErrorSistema &e) {
        // An existing table must not be reported as a missing one, or a caller that creates the
        // table on that number would be misled.
        QVERIFY2(e.numero() != NumeroError::TablaInexistente, qPrintable(e.texto()));
        QVERIFY2(e.descripcion().contains(u"already exists"_s), qPrintable(e.texto()));
    }
}

void TestConexionBD::ajustesPredeterminados()
{
    // init has just cleared the hives, so these are the values used when the registry says
    // nothing.
    const AjustesBD ajustes = LeerAjustesBD();
    QCOMPARE(ajustes.proveedor, u"SQLOLEDB.1"_s);
    QCOMPARE(ajustes.controlador, u"FreeTDS"_s);
    QCOMPARE(ajustes.segundosLogin, 15);
}

void TestConexionBD::ajustesDelRegistro_data()
{
    QTest::addColumn<QString>("valores");
    QTest::addColumn<QString>("proveedor");
    QTest::addColumn<QString>("controlador");
    QTest::addColumn<int>("segundos");
    // An empty value counts as an absent one, so each setting falls back to its default.
    QTest::newRow("vacíos") << u"\"Provider\"=\"\"\n\"Driver\"=\"\"\n\"LoginTimeout\"=\"\""_s
                            << u"SQLOLEDB.1"_s << u"FreeTDS"_s << 15;
    QTest::newRow("dados") << u"\"Provider\"=\"SQLite\"\n\"Driver\"=\"ODBC Driver 18\"\n"
                              u"\"LoginTimeout\"=\"3\""_s
                           << u"SQLite"_s << u"ODBC Driver 18"_s << 3;
    // The wait may be stored as a number as well as text: dword 00000005 gives 5, as "3" gives 3
    // in the row above.
    QTest::newRow("espera DWORD") << u"\"LoginTimeout\"=dword:00000005"_s << u"SQLOLEDB.1"_s
                                  << u"FreeTDS"_s << 5;
    // No wait at all would let a silent server hang the start.
    QTest::newRow("espera cero") << u"\"LoginTimeout\"=\"0\""_s << u"SQLOLEDB.1"_s << u"FreeTDS"_s
                                 << 15;
    // Text that is not a number gives the default 15 and no error.
    QTest::newRow("espera no numérica")
        << u"\"LoginTimeout\"=\"diez\""_s << u"SQLOLEDB.1"_s << u"FreeTDS"_s << 15;
}

void TestConexionBD::ajustesDelRegistro()
{
    QFETCH(QString, valores);
    QFETCH(QString, proveedor);
    QFETCH(QString, controlador);
    QFETCH(int, segundos);
    // Each row supplies only the lines under the key; the header is put before them here.
    ColmenasPrueba::Escribir(ColmenasPrueba::RutaSistema(),
                             u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Dorvek\\Velto\\EP\\Settings]\n"_s +
                                 valores);
    const AjustesBD ajustes = LeerAjustesBD();
    QCOMPARE(ajustes.proveedor, proveedor);
    QCOMPARE(ajustes.controlador, controlador);
    QCOMPARE(ajustes.segundosLogin, segundos);
}

void TestConexionBD::conectaConElRegistro()
{
    const QString archivo = m_dir.filePath(u"registro.db"_s);
    QFile::remove(archivo);
    QCOMPARE(CrearTienda(archivo), QString());
    // init wrote a login; removing it lets the last check show that connecting neither needs the
    // file nor creates it.
    QFile::remove(RutaCredenciales());
    ColmenasPrueba::Escribir(ColmenasPrueba::RutaSistema(),
                             u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Dorvek\\Velto\\EP\\Settings]\n"
                             u"\"Provider\"=\"SQLite\""_s);
    // No settings are passed, so the provider has to come from the registry. With the default
    // provider this call would need a login, and there is none.
    ConectarBD(archivo, u"\\ORVANE"_s);
    QCOMPARE(BuscarDato(u"Precios"_s, u"Precio"_s, u"IdPrecio=1"_s), u"12.5"_s);
    QVERIFY(!QFile::exists(RutaCredenciales()));
}

QTEST_GUILESS_MAIN(TestConexionBD)
#include "tst_conexionbd.moc"
