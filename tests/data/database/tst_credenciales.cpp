/*
 * Follows a login from the credentials file to the driver and checks each form it takes on the
 * way. CadenaConexion writes an OLE DB string, LeerCadenaOleDb reads it back into keywords, and
 * CadenaOdbc turns those into the string an ODBC driver takes. Values with separators, quotes or
 * braces must come through whole or be refused, and the file must be a plain one that only its
 * owner can reach. Error texts are searched for the password throughout, and ErrorDeBD is checked
 * for the numbers it gives to database errors.
 */
#include "base/ErrorSistema.h"
#include "data/client/CadenaOleDb.h"
#include "data/client/ClienteBD.h"
#include "data/database/BaseDatos.h"
#include "data/database/Credenciales.h"
#include "tests/data/database/CredencialesPrueba.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QTest>

using namespace Qt::StringLiterals;

// The connection string, the credentials file and the provider's errors.
class TestCredenciales : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cadenaConexion();
    void valoresDelicados_data();
    void valoresDelicados();
    void cadenaOdbc_data();
    void cadenaOdbc();
    void controladorOdbc_data();
    void controladorOdbc();
    void credencialesAusentes();
    void credencialesCambiadas();
    void permisos_data();
    void permisos();
    void credencialesNoArchivo();
    void errorDeBD_data();
    void errorDeBD();
};

namespace
{

const auto ClaveOriginal = u"pzdwhotlue5"_s;

// Only the driver is set; the rest keeps the defaults of AjustesBD.
AjustesBD Odbc(const QString &controlador)
{
    AjustesBD ajustes;
    ajustes.controlador = controlador;
    return ajustes;
}

} // namespace

void TestCredenciales::init()
{
    // Each test and data row starts with no credentials file. This removes a file but not a
    // folder, which matters to credencialesNoArchivo.
    QFile::remove(RutaCredenciales());
}

void TestCredenciales::cadenaConexion()
{
    // The text is compared whole, so the order of the keywords and the blank before "Initial
    // Catalog" count too.
    QVERIFY(CadenaConexion(u"sa"_s, ClaveOriginal, u"VeltoEP"_s, u"CAJA1\\ORVANE"_s) ==
            u"Provider=SQLOLEDB.1;Persist Security Info=false;User ID=sa;password=pzdwhotlue5; "
            u"Initial Catalog=VeltoEP;Data Source=CAJA1\\ORVANE;Current Language=Spanish"_s);
}

void TestCredenciales::valoresDelicados_data()
{
    QTest::addColumn<QString>("valor");
    // Written bare, this value would end at "a" and the rest would be read as another Data Source.
    QTest::newRow("punto y coma") << u"a;Data Source=otro"_s;
    // It holds both kinds of quote, so wrapping it in either kind is not enough by itself: the one
    // inside must be escaped.
    QTest::newRow("comillas") << u"di\"jo 'no'"_s;
    // A quote in first place could be taken for the start of a quoted value.
    QTest::newRow("comilla al principio") << u"'x"_s;
    // Blanks around a bare value are easily lost in reading, so these must be kept by quoting.
    QTest::newRow("blancos alrededor") << u" x "_s;
    QTest::newRow("vacío") << QString();
    QTest::newRow("igual") << u"a=b"_s;
}

void TestCredenciales::valoresDelicados()
{
    // No value can end its keyword early or add one: each reads back unchanged.
    QFETCH(QString, valor);
    const QMap<QString, QString> claves =
        LeerCadenaOleDb(CadenaConexion(valor, valor, valor, valor));
    // The seven are the provider, the persist flag, the user, the password, the catalog, the
    // source and the language. A value that broke out of its place would add a keyword or swallow
    // one.
    QCOMPARE(claves.size(), 7);
    // The map's keys are in lower case, whatever the case in the string. On failure the message
    // names the keyword and not the value.
    for (const char *clave : {"user id", "password", "initial catalog", "data source"})
        QVERIFY2(claves.value(QString::fromLatin1(clave)) == valor, clave);
    QCOMPARE(claves.value(u"current language"_s), u"Spanish"_s);
}

void TestCredenciales::cadenaOdbc_data()
{
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("odbc");
    QTest::newRow("la de siempre")
        << ClaveOriginal
        << u"DRIVER={FreeTDS};SERVER=CAJA1\\ORVANE;DATABASE=VeltoEP;UID=sa;PWD=pzdwhotlue5;"
           u"LANGUAGE=Spanish"_s;
    // A semicolon calls for braces around the value. The brace inside is not doubled: a;b}c{
    // becomes {a;b}c{}.
    QTest::newRow("punto y coma y llaves")
        << u"a;b}c{"_s
        << u"DRIVER={FreeTDS};SERVER=CAJA1\\ORVANE;DATABASE=VeltoEP;UID=sa;PWD={a;b}c{};"
           u"LANGUAGE=Spanish"_s;
    // The value's own brace is followed by the closing one, so a} becomes {a}}.
    QTest::newRow("llave al final")
        << u"a}"_s
        << u"DRIVER={FreeTDS};SERVER=CAJA1\\ORVANE;DATABASE=VeltoEP;UID=sa;PWD={a}};"
           u"LANGUAGE=Spanish"_s;
    // Inside braces, "};" would look like the end of the value, so this password cannot be written
    // and an error is expected, marked by the empty second column.
    QTest::newRow("llave y punto y coma") << u"a};b"_s << QString();
}

void TestCredenciales::cadenaOdbc()
{
    QFETCH(QString, clave);
    QFETCH(QString, odbc);
    const QString cadena = CadenaConexion(u"sa"_s, clave, u"VeltoEP"_s, u"CAJA1\\ORVANE"_s);
    if (odbc.isEmpty()) {
        try {
            CadenaOdbc(LeerCadenaOleDb(cadena), u"FreeTDS"_s);
            QFAIL("no error");
        } catch (const ErrorSistema &e) {
            // The refusal must not quote the value that caused it.
            QVERIFY(!e.texto().contains(clave));
        }
        return;
    }
    QVERIFY(CadenaOdbc(LeerCadenaOleDb(cadena), u"FreeTDS"_s) == odbc);
}

void TestCredenciales::controladorOdbc_data()
{
    QTest::addColumn<QString>("controlador");
    QTest::addColumn<QString>("inicio"); // empty: refused
    QTest::newRow("con blancos") << u"ODBC Driver 18 for SQL Server"_s
                                 << u"DRIVER={ODBC Driver 18 for SQL Server};SERVER="_s;
    QTest::newRow("punto y coma") << u"Free;TDS"_s << u"DRIVER={Free;TDS};SERVER="_s;
    // Same form as a password that ends in a brace: FreeTDS} gives {FreeTDS}}.
    QTest::newRow("llave al final") << u"FreeTDS}"_s << u"DRIVER={FreeTDS}};SERVER="_s;
    // Contains "};", which would close the driver's name and let SERVER and UID in as keywords of
    // their own.
    QTest::newRow("añade claves") << u"FreeTDS};SERVER=otro;UID=x"_s << QString();
}

// The driver's name is a value like the others: it cannot add keywords.
void TestCredenciales::controladorOdbc()
{
    QFETCH(QString, controlador);
    QFETCH(QString, inicio);
    const QString cadena = CadenaConexion(u"sa"_s, u"x"_s, u"VeltoEP"_s, u"CAJA1"_s);
    if (inicio.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(ErrorSistema, CadenaOdbc(LeerCadenaOleDb(cadena), controlador));
        return;
    }
    const QString odbc = CadenaOdbc(LeerCadenaOleDb(cadena), controlador);
    QVERIFY2(odbc.startsWith(inicio), qPrintable(odbc));
    // A second SERVER= would mean that the name had added a keyword.
    QCOMPARE(odbc.count(u"SERVER="_s), 1);
}

// No login is built in: a missing file, or one without a user, stops the
// start-up with an error that names the file and what it must hold, and
// nothing is written in its place.
void TestCredenciales::credencialesAusentes()
{
    // The null array stands for no file at all; the other text is a file with a password but no
    // user. isNull tells them apart below.
    for (const QByteArray &texto : {QByteArray(), QByteArray("# sin usuario\nClave=x\n")}) {
        if (!texto.isNull())
            EscribirCredenciales(texto, QFile::ReadOwner | QFile::WriteOwner);
        try {
            LeerCredenciales();
            QFAIL("read credentials that are not there");
        } catch (const ErrorSistema &e) {
            // The two cases have different numbers: 53 for the missing file and 75 for the file
            // without a user.
            QCOMPARE(e.numero(), texto.isNull() ? 53 : 75);
            QVERIFY2(e.descripcion().contains(u'"' + RutaCredenciales() + u'"'),
                     qPrintable(e.texto()));
            QVERIFY2(e.descripcion().contains(u"\"Usuario=\" y \"Clave=\""_s),
                     qPrintable(e.texto()));
        }
        // The file is there afterwards only if the test wrote it, so the failed read created
        // nothing.
        QCOMPARE(QFileInfo::exists(RutaCredenciales()), !texto.isNull());
    }
    // The file without a user is still in place from the loop's last turn, and opening a
    // connection with it must fail too.
    QVERIFY_THROWS_EXCEPTION(ErrorSistema,
                             ConectarBD(u"VeltoEP"_s, u"127.0.0.1,1"_s, Odbc(u"FreeTDS"_s)));
}

void TestCredenciales::credencialesCambiadas()
{
    // Mixes a comment line and both line endings. The user must lose its carriage return, while
    // the password keeps its blanks, its semicolon and its final "=", so only the first "="
    // separates key from value.
    EscribirCredenciales("# cajero de la tienda\nUsuario=cajero\r\nClave= con;blancos= \n",
                         QFile::ReadOwner | QFile::WriteOwner);
    const Credenciales c = LeerCredenciales();
    QCOMPARE(c.usuario, u"cajero"_s);
    QVERIFY(c.clave == u" con;blancos= "_s);

    // Replaces the file with one that has no "Clave=" line. Unlike a missing user, that is
    // accepted.
    EscribirCredenciales("Usuario=cajero\n", QFile::ReadOwner);
    QVERIFY2(LeerCredenciales().clave.isEmpty(), "a missing password is an empty one");
}

void TestCredenciales::permisos_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<bool>("aceptado");
    // Only modes without any bit for the group or for others are accepted.
    QTest::newRow("0600") << 0600 << true;
    QTest::newRow("0400") << 0400 << true;
    QTest::newRow("0640") << 0640 << false;
    QTest::newRow("0604") << 0604 << false;
    QTest::newRow("0620") << 0620 << false;
    QTest::newRow("0644") << 0644 << false;
    // Even the group's execute bit alone, which gives no access to the contents, is enough to be
    // refused.
    QTest::newRow("0610") << 0610 << false;
}

void TestCredenciales::permisos()
{
    QFETCH(int, modo);
    QFETCH(bool, aceptado);
    QFile::Permissions permisos;
    // Qt's permission flags do not have the values of the Unix mode bits, so the array maps them
    // by position, from bit 0 (others execute) to bit 8 (owner read). Mode 0640 has bits 8, 7 and
    // 5 set, which gives ReadOwner, WriteOwner and ReadGroup.
    const QFile::Permission bits[] = {QFile::ExeOther, QFile::WriteOther, QFile::ReadOther,
                                      QFile::ExeGroup, QFile::WriteGroup, QFile::ReadGroup,
                                      QFile::ExeOwner, QFile::WriteOwner, QFile::ReadOwner};
    for (int i = 0; i < 9; ++i)
        if (modo & (1 << i))
            permisos |= bits[i];
    EscribirCredenciales("Usuario=cajero\nClave=secreta123\n", permisos);
    try {
        const Credenciales c = LeerCredenciales();
        // Getting here means the file was read, which is a failure for the rows that expect a
        // refusal; the catch below checks the opposite.
        QVERIFY(aceptado);
        QCOMPARE(c.usuario, u"cajero"_s);
    } catch (const ErrorSistema &e) {
        QVERIFY2(!aceptado, qPrintable(e.texto()));
        QCOMPARE(e.numero(), 70);
        QVERIFY(e.descripcion().contains(RutaCredenciales()));
        QVERIFY(!e.texto().contains(u"secreta123"_s));
    }
}

void TestCredenciales::credencialesNoArchivo()
{
    // Makes a folder at the very path where the file should be.
    QVERIFY(QDir().mkpath(RutaCredenciales()));
    QVERIFY_THROWS_EXCEPTION(ErrorSistema, LeerCredenciales());
    QVERIFY_THROWS_EXCEPTION(ErrorSistema,
                             ConectarBD(u"VeltoEP"_s, u"127.0.0.1,1"_s, Odbc(u"FreeTDS"_s)));
    // init could not delete a folder, so without this the tests that follow would find it in the
    // way of their file.
    QVERIFY(QDir(RutaCredenciales()).removeRecursively());
}

void TestCredenciales::errorDeBD_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("nativo");
    QTest::addColumn<qint32>("numero");
    const qint32 noTabla = NumeroError::TablaInexistente;
    // The native code 1 is SQLite's general error, so here only the text tells that a table is
    // missing.
    QTest::newRow("SQLite") << u"no such table: Preferencias"_s << u"1"_s << noTabla;
    QTest::newRow("SQL Server 208")
        << u"[SQL Server]Invalid object name 'Preferencias'."_s << u"208"_s << noTabla;
    // The native code may be a list separated by semicolons, and 208 among its numbers is enough.
    QTest::newRow("208 entre otros") << u"Invalid object name 'X'."_s << u"208;0"_s << noTabla;
    // With no native code at all, the SQLSTATE in the text has to serve.
    QTest::newRow("SQLSTATE 42S02") << u"42S02 Invalid object name"_s << QString() << noTabla;
    // Codes are compared as whole numbers: 2080 begins with 208 but keeps its own number.
    QTest::newRow("2080 no es 208") << u"otra cosa"_s << u"2080"_s << 2080;
    QTest::newRow("sintaxis") << u"Incorrect syntax near 'x'."_s << u"102"_s << 102;
    // With neither a number nor a known text, the general provider error is given.
    QTest::newRow("sin número") << u"algo falló"_s << QString() << NumeroError::ErrorProveedor;
}

void TestCredenciales::errorDeBD()
{
    QFETCH(QString, texto);
    QFETCH(QString, nativo);
    QFETCH(qint32, numero);
    const ErrorSistema e =
        ErrorDeBD(QSqlError(u"QODBC: falló"_s, texto, QSqlError::StatementError, nativo));
    QCOMPARE(e.numero(), numero);
    QVERIFY(e.descripcion().contains(texto));
    // The second argument is a text to hide. It is planted in the driver's part of the error, and
    // must be gone from the full text of the result.
    const ErrorSistema oculto = ErrorDeBD(
        QSqlError(u"login failed for secreta9"_s, texto, QSqlError::ConnectionError, nativo),
        u"secreta9"_s);
    QVERIFY(!oculto.texto().contains(u"secreta9"_s));
}

QTEST_GUILESS_MAIN(TestCredenciales)
#include "tst_credenciales.moc"
