/*
 * Follows a database connection from its settings to the login sent and the errors reported, with
 * no real SQL Server. The OLE DB string is turned into an ODBC one, a false server on the loopback
 * address records the login it gets, and an SQLite file behind ODBC answers the queries. The cases
 * share one process, and with it the default locale, the credentials file and the global
 * connection; init resets the first two before every case and data row.
 */
#include "ServidorTdsFalso.h"
#include "platform/CadenaOleDb.h"
#include "platform/ClienteBD.h"
#include "startup/BaseDatos.h"
#include "startup/Credenciales.h"
#include "startup/ErrorSistema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

// The SQL Server road: connection string, credentials, what the server
// receives, unreachable servers, and the ODBC client over the SQLite driver.
class TestConexionBD : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cadenaConexion();
    void valoresDelicados_data();
    void valoresDelicados();
    void cadenaOdbc_data();
    void cadenaOdbc();
    void credencialesInstaladas();
    void credencialesCambiadas();
    void permisos_data();
    void permisos();
    void credencialesNoArchivo();
    void loginEnviado_data();
    void loginEnviado();
    void servidorMudo();
    void servidorInalcanzable_data();
    void servidorInalcanzable();
    void odbcSobreSqlite();
    void ajustesPredeterminados();
    void errorDeBD_data();
    void errorDeBD();

private:
    void escribirCredenciales(const QByteArray &texto, QFile::Permissions permisos);
    QTemporaryDir m_dir;
};

namespace {

// The password expected when the credentials file gives none. It is compared with QVERIFY, which
// prints the expression on failure; QCOMPARE would print the value.
const auto ClaveOriginal = u"pzdwhotlue5"_s;

// Only the driver and the login timeout are set; the provider keeps the default of AjustesBD.
AjustesBD Odbc(const QString &controlador, int segundos = 15)
{
    AjustesBD ajustes;
    ajustes.controlador = controlador;
    ajustes.segundosLogin = segundos;
    return ajustes;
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
    // odbcSobreSqlite changes the default locale, which would otherwise carry over into the cases
    // after it.
    QLocale::setDefault(QLocale::c());
    // Each case starts with no credentials file. This removes files only, not a folder of the same
    // name.
    QFile::remove(RutaCredenciales());
}

// Writes the file whole and sets its mode last. A file left at 0400 cannot normally be opened for
// writing again, so within one case the read-only version has to be the last one written.
void TestConexionBD::escribirCredenciales(const QByteArray &texto, QFile::Permissions permisos)
{
    QVERIFY(QDir().mkpath(QFileInfo(RutaCredenciales()).path()));
    QFile archivo(RutaCredenciales());
    QVERIFY(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    archivo.write(texto);
    archivo.close();
    QVERIFY(archivo.setPermissions(permisos));
}

// The string is compared to the letter: plain values stay unquoted, and the order of the keywords
// and the blank before Initial Catalog count.
void TestConexionBD::cadenaConexion()
{
    QVERIFY(CadenaConexion(u"sa"_s, ClaveOriginal, u"VeltoEP"_s, u"CAJA1\\ORVANE"_s)
            == u"Provider=SQLOLEDB.1;Persist Security Info=false;User ID=sa;password=pzdwhotlue5; "
               u"Initial Catalog=VeltoEP;Data Source=CAJA1\\ORVANE;Current Language=Spanish"_s);
}

void TestConexionBD::valoresDelicados_data()
{
    QTest::addColumn<QString>("valor");
    QTest::newRow("punto y coma") << u"a;Data Source=otro"_s;
    QTest::newRow("comillas") << u"di\"jo 'no'"_s;
    QTest::newRow("comilla al principio") << u"'x"_s;
    QTest::newRow("blancos alrededor") << u" x "_s;
    QTest::newRow("vacío") << QString();
    QTest::newRow("igual") << u"a=b"_s;
}

void TestConexionBD::valoresDelicados()
{
    // No value can end its keyword early or add one: each reads back unchanged.
    QFETCH(QString, valor);
    const QMap<QString, QString> claves =
        LeerCadenaOleDb(CadenaConexion(valor, valor, valor, valor));
    // Seven keywords go in: the four values under test, plus Provider, Persist Security Info and
    // Current Language. A value that broke out with a new keyword would raise the count; one that
    // repeats a keyword, as "a;Data Source=otro" does, is caught by the comparison below.
    QCOMPARE(claves.size(), 7);
    // A missing keyword reads as a null string, which equals the empty value of the "vacío" row;
    // there it is the count above that shows the keyword is present.
    for (const char *clave : {"user id", "password", "initial catalog", "data source"})
        QVERIFY2(claves.value(QString::fromLatin1(clave)) == valor, clave);
    QCOMPARE(claves.value(u"current language"_s), u"Spanish"_s);
}

void TestConexionBD::cadenaOdbc_data()
{
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("odbc");
    QTest::newRow("la de siempre")
        << ClaveOriginal
        << u"DRIVER={FreeTDS};SERVER=CAJA1\\ORVANE;DATABASE=VeltoEP;UID=sa;PWD=pzdwhotlue5;"
           u"LANGUAGE=Spanish"_s;
    // A value with a semicolon is wrapped in braces, and a closing brace inside it is not doubled:
    // a;b}c{ becomes {a;b}c{}.
    QTest::newRow("punto y coma y llaves")
        << u"a;b}c{"_s
        << u"DRIVER={FreeTDS};SERVER=CAJA1\\ORVANE;DATABASE=VeltoEP;UID=sa;PWD={a;b}c{};"
           u"LANGUAGE=Spanish"_s;
    // The value's own brace comes just before the closing one, which gives {a}} and then the
    // semicolon.
    QTest::newRow("llave al final")
        << u"a}"_s
        << u"DRIVER={FreeTDS};SERVER=CAJA1\\ORVANE;DATABASE=VeltoEP;UID=sa;PWD={a}};"
           u"LANGUAGE=Spanish"_s;
    // Wrapped, this would read {a};b}, and the "};" in the middle would end the value early. An
    // empty expected string marks a row that must be refused.
    QTest::newRow("llave y punto y coma") << u"a};b"_s << QString();
}

void TestConexionBD::cadenaOdbc()
{
    QFETCH(QString, clave);
    QFETCH(QString, odbc);
    const QString cadena = CadenaConexion(u"sa"_s, clave, u"VeltoEP"_s, u"CAJA1\\ORVANE"_s);
    if (odbc.isEmpty()) {
        try {
            CadenaOdbc(cadena, u"FreeTDS"_s);
            QFAIL("no error");
        } catch (const ErrorSistema &e) {
            // The refusal is caused by the password, yet must not quote it.
            QVERIFY(!e.texto().contains(clave));
        }
        return;
    }
    QVERIFY(CadenaOdbc(cadena, u"FreeTDS"_s) == odbc);
}

void TestConexionBD::credencialesInstaladas()
{
    // init has removed the file, so this first read has to install it with the default login.
    const Credenciales c = LeerCredenciales();
    QCOMPARE(c.usuario, u"sa"_s);
    QVERIFY(c.clave == ClaveOriginal);
    const QFileInfo info(RutaCredenciales());
    // Qt reports the current user's rights beside the owner's; with those masked out, what is left
    // must be exactly 0600.
    QCOMPARE(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(info.path(), qEnvironmentVariable("XDG_CONFIG_HOME") + u"/veltoep"_s);
    // Read again, the installed file gives the same login.
    QVERIFY(LeerCredenciales().clave == ClaveOriginal);
}

void TestConexionBD::credencialesCambiadas()
{
    // A comment line, a CRLF ending and a password with blanks at both ends and an equals sign
    // inside. The carriage return must not stay in the user name, and the password is everything
    // after the first equals sign, blanks included.
    escribirCredenciales("# cajero de la tienda\nUsuario=cajero\r\nClave= con;blancos= \n",
                         QFile::ReadOwner | QFile::WriteOwner);
    const Credenciales c = LeerCredenciales();
    QCOMPARE(c.usuario, u"cajero"_s);
    QVERIFY(c.clave == u" con;blancos= "_s);

    escribirCredenciales("Usuario=cajero\n", QFile::ReadOwner);
    QVERIFY2(LeerCredenciales().clave == ClaveOriginal, "a missing password is the default");
}

// Any right for the group or for others refuses the file, even the bare execute bit of 0610; the
// owner may have it read-only.
void TestConexionBD::permisos_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<bool>("aceptado");
    QTest::newRow("0600") << 0600 << true;
    QTest::newRow("0400") << 0400 << true;
    QTest::newRow("0640") << 0640 << false;
    QTest::newRow("0604") << 0604 << false;
    QTest::newRow("0620") << 0620 << false;
    QTest::newRow("0644") << 0644 << false;
    QTest::newRow("0610") << 0610 << false;
}

void TestConexionBD::permisos()
{
    QFETCH(int, modo);
    QFETCH(bool, aceptado);
    QFile::Permissions permisos;
    // In the order of the octal mode's bits, lowest first, because Qt's flags have other values
    // than the mode. For 0640 bits 5, 7 and 8 are set, which gives ReadGroup, WriteOwner and
    // ReadOwner.
    const QFile::Permission bits[] = {QFile::ExeOther, QFile::WriteOther, QFile::ReadOther,
                                      QFile::ExeGroup, QFile::WriteGroup, QFile::ReadGroup,
                                      QFile::ExeOwner, QFile::WriteOwner, QFile::ReadOwner};
    for (int i = 0; i < 9; ++i)
        if (modo & (1 << i))
            permisos |= bits[i];
    escribirCredenciales("Usuario=cajero\nClave=secreta123\n", permisos);
    try {
        const Credenciales c = LeerCredenciales();
        QVERIFY(aceptado);
        QCOMPARE(c.usuario, u"cajero"_s);
    } catch (const ErrorSistema &e) {
        QVERIFY2(!aceptado, qPrintable(e.texto()));
        QCOMPARE(e.numero(), 70);
        // The message names the file, so that it can be found and corrected, but nothing of what
        // it holds.
        QVERIFY(e.descripcion().contains(RutaCredenciales()));
        QVERIFY(!e.texto().contains(u"secreta123"_s));
    }
}

void TestConexionBD::credencialesNoArchivo()
{
    // A folder stands where the file should be, so it can be neither read nor installed.
    QVERIFY(QDir().mkpath(RutaCredenciales()));
    QVERIFY_THROWS_EXCEPTION(ErrorSistema, LeerCredenciales());
    QVERIFY_THROWS_EXCEPTION(ErrorSistema, ConectarBD(u"VeltoEP"_s, u"127.0.0.1,1"_s, Odbc(u"FreeTDS"_s)));
    // init cannot remove a folder, so if it stayed, the later cases would find it in the file's
    // place.
    QVERIFY(QDir(RutaCredenciales()).removeRecursively());
}

void TestConexionBD::loginEnviado_data()
{
    QTest::addColumn<QByteArray>("archivo");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("clave");
    QTest::newRow("predeterminado") << QByteArray() << u"sa"_s << ClaveOriginal;
    // A letter outside ASCII, and the semicolon, brace and equals sign that matter to a connection
    // string: the server must receive them as they stand in the file.
    QTest::newRow("cambiado") << QByteArray("Usuario=cajero\nClave=ñu;x}y=\n") << u"cajero"_s
                              << u"ñu;x}y="_s;
}

void TestConexionBD::loginEnviado()
{
    QFETCH(QByteArray, archivo);
    QFETCH(QString, usuario);
    QFETCH(QString, clave);
    if (!archivo.isEmpty())
        escribirCredenciales(archivo, QFile::ReadOwner | QFile::WriteOwner);
    ServidorTdsFalso servidor;
    // SQL Server's notation puts a comma, not a colon, between address and port.
    const QString destino = u"127.0.0.1,%1"_s.arg(servidor.puerto());
    try {
        ConectarBD(u"Tienda Uno"_s, destino, Odbc(u"FreeTDS"_s));
        QFAIL("the server never answers the login");
    } catch (const ErrorSistema &e) {
        QVERIFY2(!e.texto().contains(clave), "the password is in the error");
    }
    // The connection has failed by now, as it must; what counts is the login that arrived before
    // that, so the fields are compared only once one is known to have come.
    QVERIFY(servidor.esperarLogin());
    QCOMPARE(servidor.usuario, usuario);
    QVERIFY2(servidor.clave == clave, "the server received another password");
    QCOMPARE(servidor.baseDatos, u"Tienda Uno"_s);
    QCOMPARE(servidor.idioma, u"Spanish"_s);
    // Only the start is compared, so a port after the address does not matter.
    QVERIFY(servidor.servidor.startsWith(u"127.0.0.1"_s));
    // A failed login must not leave the global connection open.
    QVERIFY(!gConexion().isOpen());
}

void TestConexionBD::servidorMudo()
{
    // Accepts and never answers: the login timeout ends the wait.
    ServidorTdsFalso servidor(true);
    QElapsedTimer reloj;
    reloj.start();
    QVERIFY_THROWS_EXCEPTION(ErrorSistema,
                             ConectarBD(u"VeltoEP"_s, u"127.0.0.1,%1"_s.arg(servidor.puerto()),
                                        Odbc(u"FreeTDS"_s, 1)));
    // The time is only logged. With a timeout of one second instead of the usual 15, a wait that
    // ignored the setting would show here.
    qInfo("gave up after %lld ms", qlonglong(reloj.elapsed()));
    // The login did arrive, so the time was spent waiting for its answer and not for the
    // connection.
    QVERIFY(servidor.esperarLogin());
}

void TestConexionBD::servidorInalcanzable_data()
{
    QTest::addColumn<QString>("servidor");
    // Nothing is expected to listen on port 1, so the connection is refused without waiting for
    // the timeout.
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
        // what() is a second way to the error's text, so it is checked as well as texto().
        QVERIFY(!QString::fromUtf8(e.what()).contains(ClaveOriginal));
    }
}

void TestConexionBD::odbcSobreSqlite()
{
    // The table is made with SQLite's own library, so the ODBC road reads data that it did not
    // write itself.
    const QString archivo = m_dir.filePath(u"odbc.db"_s);
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(archivo.toUtf8().constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, "CREATE TABLE Precios (IdPrecio INTEGER, Precio REAL);"
                              "INSERT INTO Precios VALUES (1, 12.5), (2, NULL);",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(db);

    ConectarBD(archivo, u"CAJA1\\ORVANE"_s, Odbc(u"SQLite3"_s));
    // BuscarDato writes numbers by the default locale, so the stored 12.5 comes back as "12,5".
    QLocale::setDefault(QLocale(u"es_ES"_s));
    QCOMPARE(BuscarDato(u"Precios"_s, u"Precio"_s, u"IdPrecio=1"_s), u"12,5"_s);
    // A NULL price and, below, a row that does not exist both give an empty string; the caller
    // cannot tell them apart.
    QCOMPARE(BuscarDato(u"Precios"_s, u"Precio"_s, u"IdPrecio=2"_s), QString());
    QCOMPARE(BuscarDato(u"Precios"_s, u"Precio"_s, u"IdPrecio=3"_s), QString());
    try {
        BuscarDato(u"Preferencias"_s, u"Valor"_s, u"Propiedad='CajaVentas'"_s);
        QFAIL("no error");
    } catch (const ErrorSistema &e) {
        // A missing table has a number of its own, which tells it from other failures; the table
        // is then created below.
        QVERIFY2(e.numero() == NumeroError::TablaInexistente, qPrintable(e.texto()));
    }
    CrearTablaPreferencias();
    QCOMPARE(BuscarDato(u"Preferencias"_s, u"Valor"_s, u"Propiedad='CajaVentas'"_s), QString());
    try {
        CrearTablaPreferencias();
        QFAIL("no error");
    } catch (const ErrorSistema &e) {
        // Creating the table twice fails too, but must not pass for a missing table.
        QVERIFY2(e.numero() != NumeroError::TablaInexistente, qPrintable(e.texto()));
        QVERIFY2(e.descripcion().contains(u"already exists"_s), qPrintable(e.texto()));
    }
}

void TestConexionBD::ajustesPredeterminados()
{
    const AjustesBD ajustes = LeerAjustesBD();
    QCOMPARE(ajustes.proveedor, u"SQLOLEDB.1"_s);
    QCOMPARE(ajustes.controlador, u"FreeTDS"_s);
    QCOMPARE(ajustes.segundosLogin, 15);
}

void TestConexionBD::errorDeBD_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("nativo");
    QTest::addColumn<qint32>("numero");
    const qint32 noTabla = NumeroError::TablaInexistente;
    QTest::newRow("SQLite") << u"no such table: Preferencias"_s << u"1"_s << noTabla;
    QTest::newRow("SQL Server 208") << u"[SQL Server]Invalid object name 'Preferencias'."_s
                                    << u"208"_s << noTabla;
    // One error can carry several native codes joined by semicolons; 208 among them is enough.
    QTest::newRow("208 entre otros") << u"Invalid object name 'X'."_s << u"208;0"_s << noTabla;
    // With no native code at all, the SQLSTATE at the start of the text identifies the missing
    // table.
    QTest::newRow("SQLSTATE 42S02") << u"42S02 Invalid object name"_s << QString() << noTabla;
    // The code is compared as a whole number: 2080 begins with 208 but is passed on as it is.
    QTest::newRow("2080 no es 208") << u"otra cosa"_s << u"2080"_s << 2080;
    QTest::newRow("sintaxis") << u"Incorrect syntax near 'x'."_s << u"102"_s << 102;
    // Without any code the general provider number is used.
    QTest::newRow("sin número") << u"algo falló"_s << QString() << NumeroError::ErrorProveedor;
}

void TestConexionBD::errorDeBD()
{
    QFETCH(QString, texto);
    QFETCH(QString, nativo);
    QFETCH(qint32, numero);
    const ErrorSistema e =
        ErrorDeBD(QSqlError(u"QODBC: falló"_s, texto, QSqlError::StatementError, nativo));
    QCOMPARE(e.numero(), numero);
    QVERIFY(e.descripcion().contains(texto));
    // Here the secret sits in the driver's part of the error, not in the database's. Given as the
    // second argument, it must be gone from the finished text.
    const ErrorSistema oculto =
        ErrorDeBD(QSqlError(u"login failed for secreta9"_s, texto, QSqlError::ConnectionError, nativo),
                  u"secreta9"_s);
    QVERIFY(!oculto.texto().contains(u"secreta9"_s));
}

QTEST_GUILESS_MAIN(TestConexionBD)
#include "tst_conexionbd.moc"
