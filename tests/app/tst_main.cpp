/*
 * Runs Main() inside the test process and checks the running-copy lock, the server and database
 * names it derives from the settings, and the lockdown value it writes to the user's hive. Each
 * test writes hive files, calls Main() and then reads the globals, the recorded messages and the
 * hives. init() resets that shared state before every row, but not the lock, so segundaCopia() has
 * to run before any test whose Main() takes it.
 */
#include "app/Main.h"
#include "base/ErrorSistema.h"
#include "data/database/BaseDatos.h"
#include "data/state/Preferencias.h"
#include "data/state/mdlPrincipal.h"
#include "gui/dialog/MostrarMensaje.h"
#include "platform/registry/mdlRegW.h"
#include "tests/app/TiendaSinPreferencias.h"
#include "tests/platform/registrystore/ColmenasPrueba.h"

#include <QApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace ColmenasPrueba;

// Main in this process, on the hives of the test's own XDG folders and a
// SQLite shop in a scratch folder.
class TestMain : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void segundaCopia(); // first: this process does not hold the lock yet
    void ajustes_data();
    void ajustes();
    void bloqueo_data();
    void bloqueo();

private:
    QString crearTienda();
    static bool bloqueado();
    // One folder serves the whole run, so crearTienda() returns the same path in each row.
    QTemporaryDir m_dir;
};

void TestMain::init()
{
    // Rows that write no hive, such as "sin clave", depend on nothing being left from the row
    // before.
    Borrar();
    PruebaMensajes::Registrar(true);
    PruebaMensajes::Limpiar();
    PruebaMensajes::Responder(1);
    PruebaPreferencias::Restablecer();
    // Emptied so that a name found after Main() was set by that call.
    gServidor.clear();
    gBaseDatos.clear();
}

QString TestMain::crearTienda()
{
    const QString archivo = m_dir.filePath(u"tienda.db"_s);
    CrearTiendaSinPreferencias(archivo);
    return archivo;
}

bool TestMain::bloqueado()
{
    // Any result other than the text "1" counts as not locked down.
    return ConsultarValor(Colmena::UsuarioActual,
                          "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System",
                          "DisableTaskMgr") == "1";
}

void TestMain::segundaCopia()
{
    const QString tienda = crearTienda();
    // The settings are complete and the shop exists, so a Main() that went past the lock check
    // would fill the globals and open the connection, and the checks below would notice.
    Escribir(RutaSistema(),
             u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Dorvek\\Velto\\EP\\Settings]\n"
             "\"Provider\"=\"SQLite\"\n\"Source\"=\"CAJA1\"\n\"DataBase\"=\"%1\""_s.arg(tienda));
    // 110 is the value that turns the lockdown on (see bloqueo_data), which gives the last check
    // its meaning.
    Escribir(RutaUsuario(),
             u"[HKEY_CURRENT_USER\\SOFTWARE\\Dorvek\\Velto\\EP\\Settings]\n\"QVT\"=\"110\""_s);
    QProcess primera;
    primera.start(QStringLiteral(AYUDANTE), {u"cerrojo"_s});
    // The helper must report that it is ready before Main() runs; otherwise this process could
    // take the lock first.
    QVERIFY(primera.waitForReadyRead(30000));
    QCOMPARE(primera.readLine().trimmed(), "listo");

    Main();
    QCOMPARE(PruebaMensajes::Mostrados().size(), 1);
    const PruebaMensajes::Registro &m = PruebaMensajes::Mostrados().first();
    QCOMPARE(m.mensaje, u"El programa ya está en ejecución"_s);
    QCOMPARE(m.botones, 64);
    QCOMPARE(m.titulo, u"VeltoEP"_s);
    QVERIFY(gServidor.isEmpty());
    QVERIFY(gBaseDatos.isEmpty());
    QVERIFY(!gConexion().isOpen());
    QVERIFY(!bloqueado());

    primera.kill();
    // Waits until the helper is gone, since the next tests need the lock to be free.
    QVERIFY(primera.waitForFinished(30000));
}

void TestMain::ajustes_data()
{
    QTest::addColumn<QString>("valores"); // lines of the settings key; %1: the shop file
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("baseDatos"); // %1: the shop file
    QTest::addColumn<bool>("conecta");
    // A null string makes ajustes() write no machine hive at all, unlike "sin valores", where the
    // key exists but names neither server nor database.
    QTest::newRow("sin clave") << QString() << u"\\ORVANE"_s << u"VeltoEP"_s << false;
    QTest::newRow("sin valores") << u"\"Provider\"=\"SQLite\""_s << u"\\ORVANE"_s << u"VeltoEP"_s
                                 << false;
    // The instance is appended to the configured host, CAJA1 giving CAJA1\ORVANE; without a Source
    // only \ORVANE remains.
    QTest::newRow("servidor y base")
        << u"\"Provider\"=\"SQLite\"\n\"Source\"=\"CAJA1\"\n\"DataBase\"=\"%1\""_s
        << u"CAJA1\\ORVANE"_s << u"%1"_s << true;
    // An empty name falls back to the default just as a missing one does.
    QTest::newRow("base vacia") << u"\"Provider\"=\"SQLite\"\n\"DataBase\"=\"\""_s << u"\\ORVANE"_s
                                << u"VeltoEP"_s << false;
    // A dword is taken as its decimal text, so 1 becomes the name "1", which has no shop behind
    // it.
    QTest::newRow("base de otro tipo") << u"\"Provider\"=\"SQLite\"\n\"DataBase\"=dword:00000001"_s
                                       << u"\\ORVANE"_s << u"1"_s << false;
}

// The data source and the database name; a name without a file behind it
// ends start-up with the connection's error.
void TestMain::ajustes()
{
    QFETCH(QString, valores);
    QFETCH(QString, servidor);
    QFETCH(QString, baseDatos);
    QFETCH(bool, conecta);
    const QString tienda = crearTienda();
    if (!valores.isNull())
        Escribir(RutaSistema(), u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Dorvek\\Velto\\EP\\Settings]\n"_s +
                                    valores.arg(tienda));
    bool conectado = true;
    try {
        Main();
    } catch (const ErrorSistema &) {
        conectado = false;
    }
    // Also compared in the rows that fail to connect, so Main() must set both names before the
    // connection throws.
    QCOMPARE(gServidor, servidor);
    QCOMPARE(gBaseDatos, baseDatos.arg(tienda));
    QCOMPARE(conectado, conecta);
    // A failed connection is reported by the exception alone, without a message box.
    QVERIFY(PruebaMensajes::Mostrados().isEmpty());
    if (conecta) {
        // Preferences loaded: the missing table was created, the captions defaulted.
        QVERIFY(QSqlQuery(gConexion()).exec(u"select * from Preferencias"_s));
        QCOMPARE(gDescripFamilias, u"Familia"_s);
    }
}

void TestMain::bloqueo_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("sistema");
    QTest::addColumn<bool>("bloquea");
    QTest::newRow("110") << u"\"QVT\"=\"110\""_s << QString() << true;
    // Hex 6e is 110, so the dword reads as the same text as the string value.
    QTest::newRow("dword 110") << u"\"QVT\"=dword:0000006e"_s << QString() << true;
    // The comparison is on the exact text: a trailing blank or a leading zero keeps the lockdown
    // off.
    QTest::newRow("110 y blanco") << u"\"QVT\"=\"110 \""_s << QString() << false;
    QTest::newRow("0110") << u"\"QVT\"=\"0110\""_s << QString() << false;
    QTest::newRow("1") << u"\"QVT\"=\"1\""_s << QString() << false;
    QTest::newRow("sin valor") << QString() << QString() << false;
    QTest::newRow("solo en la maquina") << QString() << u"\"QVT\"=\"110\""_s << false;
}

// The lockdown switch is read from the current user only, and the lockdown is
// in force even when the connection then fails.
void TestMain::bloqueo()
{
    QFETCH(QString, usuario);
    QFETCH(QString, sistema);
    QFETCH(bool, bloquea);
    // The database file is never created, so Main() throws in every row, whatever the switch says;
    // %2 puts the row's machine value under the same key.
    Escribir(RutaSistema(), u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Dorvek\\Velto\\EP\\Settings]\n"
                            "\"Provider\"=\"SQLite\"\n\"DataBase\"=\"%1\"\n%2"_s.arg(
                                m_dir.filePath(u"no-existe.db"_s), sistema));
    Escribir(RutaUsuario(),
             u"[HKEY_CURRENT_USER\\SOFTWARE\\Dorvek\\Velto\\EP\\Settings]\n"_s + usuario);
    QVERIFY_THROWS_EXCEPTION(ErrorSistema, Main());
    // Read after the throw, so a lockdown applied only after connecting, or undone on failure,
    // would fail the rows that expect it.
    QCOMPARE(bloqueado(), bloquea);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestMain prueba;
    return QTest::qExec(&prueba, argc, argv);
}
#include "tst_main.moc"
