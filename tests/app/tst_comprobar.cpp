/*
 * Runs the built program as a child process with its command-line options and checks the exit
 * status, standard output and standard error. Before each test, init makes a new folder with a
 * writable copy of the demo database; the test then writes its settings there, and Ejecutar starts
 * the program with an environment built for that folder. The tests read the report through Fila,
 * which picks one row, and LineaCon, which works out the line number the row should name. The SQL
 * Server tests also start a ServidorTds over the same database copy, which has to be up before the
 * program runs.
 */
#include "tools/servidor_tds/ServidorTds.h"

#include "tests/app/CarpetasPrograma.h"
#include "tests/platform/registrystore/ColmenasPrueba.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace
{
// The demo shop's fideo tallarín 400 g, its six boxes under es_EC, each box
// with its caption (the demo names its families "Departamento").
const QString Codigo = u"7864521000047"_s;
const QStringList Cajas = {
    u"Código de barras 7864521000047"_s,
    u"Producto Fideo tallarín 400 g"_s,
    u"Departamento Abarrotes"_s,
    u"Marca Don Teófilo"_s,
    u"Descripción Pasta de sémola de trigo"_s,
    u"Precio $0,85"_s,
};
// The password the test server accepts. Its text is unusual, so a plain search of both output
// streams shows whether it was printed.
const QString ClaveEstacion = u"no-se-muestra-7"_s;

// Keeps -1 in `estado` when the program did not finish in time; Ejecutar puts -2 there when it did
// not exit normally. The tests expect 0 or 1, so both values fail them.
struct Resultado {
    int estado = -1;
    QString salida;
    QString error;
};

// The report's line of one setting, its columns closed up.
QString Fila(const QString &salida, const QString &nombre)
{
    // The name must start the line and be followed by a space, so a longer name with the same
    // beginning does not match. Box captions are indented in the report, so callers pass them with
    // their two leading spaces; simplified() then drops the indent from the result.
    for (const QString &l : salida.split(u'\n'))
        if (l.startsWith(nombre + u' '))
            return l.simplified();
    // A missing row gives an empty string, which configuracionFuentes relies on under Windows.
    return {};
}

// The line (from 1) of the file that holds `texto`, counted here apart from the program.
int LineaCon(const QString &ruta, const QString &texto)
{
    // The first match wins, so `texto` has to be specific enough not to occur on an earlier line.
    // 0 means not found, as lines count from 1.
    const QStringList lineas = ColmenasPrueba::Texto(ruta).split(u'\n');
    for (int i = 0; i < lineas.size(); ++i)
        if (lineas[i].contains(texto))
            return i + 1;
    return 0;
}
} // namespace

// The program's command line for IT, run as a shop's IT runs it: no display
// server, no platform named.
class TestComprobar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void versionYAyuda_data();
    void versionYAyuda();
    void sqliteConEscaneo();
    void sqliteNoEncontrado();
    void sqliteVariasLineas();
    void sqliteSinArchivo();
    void configuracionFuentes_data();
    void configuracionFuentes();
    void sqlServerConEscaneo();
    void sqlServerFallos_data();
    void sqlServerFallos();

private:
    Resultado Ejecutar(const QStringList &argumentos, const QString &fuentes = {});
    QString Maquina() const { return m_dir->filePath(u"etc/veltoep/HKEY_LOCAL_MACHINE.reg"_s); }
    QString RutaCredenciales() const { return m_dir->filePath(u"config/veltoep/credenciales"_s); }
    void EscribirCredenciales(const QString &clave);

    // Optional so that init can replace it: emplace destroys the previous folder, removing its
    // files, before it makes the next one.
    std::optional<QTemporaryDir> m_dir;
    QString m_tienda;
};

// Qt Test calls this before each test function and before each row of a data-driven one, so no
// settings or credentials carry over.
void TestComprobar::init()
{
    m_dir.emplace();
    QVERIFY(CarpetasPrograma::Preparar(m_dir->path()));
    m_tienda = m_dir->filePath(u"tienda.db"_s);
    QVERIFY(QFile::copy(QStringLiteral(DEMO_BD), m_tienda));
    // The copy must be writable whatever the mode of the built file. Otherwise the unchanged bytes
    // in sqliteConEscaneo would prove nothing, since a write could not have succeeded.
    QFile(m_tienda).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// `fuentes`: IT's FONTCONFIG_FILE, none when empty.
Resultado TestComprobar::Ejecutar(const QStringList &argumentos, const QString &fuentes)
{
    QProcessEnvironment entorno = CarpetasPrograma::Entorno(m_dir->path());
    // Clears what the tester's own session may have set. This has to come before the insert below,
    // or the value from `fuentes` would be removed again.
    for (const auto *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "FONTCONFIG_FILE"})
        entorno.remove(QString::fromLatin1(v));
    if (!fuentes.isEmpty())
        entorno.insert(u"FONTCONFIG_FILE"_s, fuentes);
    // Fixes the language and number format, so prices read as "$0,85" on whatever machine runs the
    // tests.
    entorno.insert(u"LC_ALL"_s, u"es_EC.UTF-8"_s);
    QProcess programa;
    programa.setProcessEnvironment(entorno);
    programa.start(QStringLiteral(PROGRAMA), argumentos);
    // A hung program is killed after 60 s and waited for again, so that the QProcess is not
    // destroyed while its child still runs. The empty Resultado carries -1.
    if (!programa.waitForFinished(60000)) {
        programa.kill();
        programa.waitForFinished();
        return {};
    }
    // exitCode() means something only after a normal exit, hence the separate -2 for a crash.
    Resultado r{programa.exitStatus() == QProcess::NormalExit ? programa.exitCode() : -2,
                QString::fromUtf8(programa.readAllStandardOutput()),
                QString::fromUtf8(programa.readAllStandardError())};
    qInfo().noquote() << r.salida << r.error;
    return r;
}

void TestComprobar::EscribirCredenciales(const QString &clave)
{
    const QString ruta = RutaCredenciales();
    QVERIFY(QDir().mkpath(QFileInfo(ruta).path()));
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    f.write("# the shop's login\nUsuario=sa\nClave=" + clave.toUtf8() + '\n');
}

void TestComprobar::versionYAyuda_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QString>("salida"); // a pattern of standard output
    QTest::newRow("version") << QStringList{u"--version"_s} << 0
                             << u"^veltoep %1\n$"_s.arg(QStringLiteral(VERSION));
    QTest::newRow("help") << QStringList{u"--help"_s} << 0 << u"^Usage: veltoep .*--comprobar"_s;
    QTest::newRow("unknown") << QStringList{u"--otra"_s} << 1 << u"^$"_s;
}

// They print and end at once, with no display server to open a window on.
void TestComprobar::versionYAyuda()
{
    QFETCH(QStringList, argumentos);
    QFETCH(int, estado);
    QFETCH(QString, salida);
    const Resultado r = Ejecutar(argumentos);
    QCOMPARE(r.estado, estado);
    // With this option the dot also matches line breaks, so in the help text "--comprobar" may
    // stand on a later line than "Usage".
    QVERIFY2(QRegularExpression(salida, QRegularExpression::DotMatchesEverythingOption)
                 .match(r.salida)
                 .hasMatch(),
             qPrintable(r.salida));
    if (estado != 0)
        QVERIFY(r.error.contains(u"unknown option --otra"_s));
}

// Each setting with the file and line it came from, or the default; the
// preference table's rows; the six boxes of a scan.
void TestComprobar::sqliteConEscaneo()
{
    CarpetasPrograma::EscribirMaquina(
        m_dir->path(), u"\"Provider\"=\"SQLite\"\n\"DataBase\"=\"%1\"\n"_s.arg(m_tienda));
    const QByteArray antes = ColmenasPrueba::Bytes(m_tienda);
    const Resultado r = Ejecutar({u"--comprobar"_s, Codigo});
    QCOMPARE(r.estado, 0);
    QCOMPARE(r.error, QString());
    const QString maquina = Maquina();
    QCOMPARE(Fila(r.salida, u"Provider"_s),
             u"Provider SQLite %1:%2"_s.arg(maquina).arg(LineaCon(maquina, u"\"Provider\""_s)));
    QCOMPARE(Fila(r.salida, u"DataBase"_s),
             u"DataBase %1 %2:%3"_s.arg(m_tienda, maquina).arg(LineaCon(maquina, u"DataBase"_s)));
    // Source and QVT have no value here, so once the columns are closed up only the name and
    // "default" remain.
    QCOMPARE(Fila(r.salida, u"Source"_s), u"Source default"_s);
    QCOMPARE(Fila(r.salida, u"LoginTimeout"_s), u"LoginTimeout 15 default"_s);
    QCOMPARE(Fila(r.salida, u"QVT"_s), u"QVT default"_s);
    QCOMPARE(Fila(r.salida, u"Preferencias"_s), u"Preferencias 20 rows"_s);
    // Two checks for each box. The caption's first word must begin an indented line, such as "\n
    // Precio". Then the whole caption and text must appear with the spacing closed up; the space
    // added at the end keeps "Precio $0,85" from matching a longer number such as "$0,850". The
    // last box has that space too, because simplified() turns its line break into one.
    for (const QString &caja : Cajas)
        QVERIFY2(r.salida.contains(u"\n  "_s + caja.section(u' ', 0, 0)) &&
                     r.salida.simplified().contains(caja + u' '),
                 qPrintable(caja));
    QVERIFY(r.salida.endsWith(u"All is well.\n"_s));
    QCOMPARE(ColmenasPrueba::Bytes(m_tienda), antes); // a check writes nothing
}

// A code of no article: the not-found text, every other box empty; not a
// problem of the station.
void TestComprobar::sqliteNoEncontrado()
{
    CarpetasPrograma::EscribirMaquina(
        m_dir->path(), u"\"Provider\"=\"SQLite\"\n\"DataBase\"=\"%1\"\n"_s.arg(m_tienda));
    const Resultado r = Ejecutar({u"--comprobar"_s, u"0000000000000"_s});
    QCOMPARE(r.estado, 0);
    QCOMPARE(Fila(r.salida, u"  Producto"_s), u"Producto Codigo de Barras no válido..."_s);
    // Fila needs a space after the caption, so an empty box still has to be printed with its
    // padding; simplified() then leaves the caption alone.
    for (const QString &caja : {u"Código de barras"_s, u"Departamento"_s, u"Precio"_s})
        QCOMPARE(Fila(r.salida, u"  "_s + caja), caja); // the caption, an empty box
}

// A weighed article's description of two lines: the second under the first.
void TestComprobar::sqliteVariasLineas()
{
    CarpetasPrograma::EscribirMaquina(
        m_dir->path(), u"\"Provider\"=\"SQLite\"\n\"DataBase\"=\"%1\"\n"_s.arg(m_tienda));
    const Resultado r = Ejecutar({u"--comprobar"_s, u"2000001007358"_s});
    QCOMPARE(r.estado, 0);
    // Compared with its spacing intact, as the alignment is what is tested. Box text begins after
    // 20 characters: two of indent and 18 for the caption, so "Descripción" (11) is followed by 7
    // spaces, "Precio" (6) by 12, and the second line of the description by 20 in all.
    QVERIFY2(r.salida.contains(u"\n  Descripción       Queso mozzarella en bloque\n"
                               "                    0,735 kg a $5,60 el kg\n"
                               "  Precio            $4,15\n"_s),
             qPrintable(r.salida));
}

// A database path that does not exist must give status 1, name the path on standard error and
// leave out the closing "All is well" line.
void TestComprobar::sqliteSinArchivo()
{
    CarpetasPrograma::EscribirMaquina(m_dir->path(),
                                      u"\"Provider\"=\"SQLite\"\n\"DataBase\"=\"/no/hay.db\"\n"_s);
    const Resultado r = Ejecutar({u"--comprobar"_s});
    QCOMPARE(r.estado, 1);
    QVERIFY2(r.error.startsWith(u"Problem: Error "_s) && r.error.contains(u"/no/hay.db"_s),
             qPrintable(r.error));
    QVERIFY(!r.salida.contains(u"All is well"_s));
}

void TestComprobar::configuracionFuentes_data()
{
    QTest::addColumn<QString>("entorno"); // IT's FONTCONFIG_FILE
    QTest::addColumn<QString>("fila");
    // The expected default is worked out from the program's own path, so the test holds wherever
    // the build puts it.
    const QString propia = QFileInfo(QStringLiteral(PROGRAMA)).absolutePath() + u"/fonts.conf"_s;
    QTest::newRow("the station's own") << QString() << u"Fonts %1 default"_s.arg(propia);
    QTest::newRow("IT's kept") << u"/etc/fonts/fonts.conf"_s
                               << u"Fonts /etc/fonts/fonts.conf FONTCONFIG_FILE"_s;
}

// The font configuration the station starts with: the file it ships beside
// the program, unless IT's environment names another. Windows has none.
void TestComprobar::configuracionFuentes()
{
    QFETCH(QString, entorno);
    QFETCH(QString, fila);
    CarpetasPrograma::EscribirMaquina(
        m_dir->path(), u"\"Provider\"=\"SQLite\"\n\"DataBase\"=\"%1\"\n"_s.arg(m_tienda));
    const Resultado r = Ejecutar({u"--comprobar"_s}, entorno);
    QCOMPARE(r.estado, 0);
#ifdef Q_OS_WIN
    // Fila returns an empty string for a missing row, so an empty expectation here means that the
    // report must have no Fonts row.
    fila.clear();
#endif
    QCOMPARE(Fila(r.salida, u"Fonts"_s), fila);
}

// The production path: the login from its file (the password never shown),
// the instance's port from the Browser, the server's preference rows, a scan.
void TestComprobar::sqlServerConEscaneo()
{
    OpcionesServidorTds o;
    // sqlServerFallos asks for address number 1, so the two tests do not share this one.
    o.direccion = DireccionDePrueba(0);
    o.baseDatos = m_tienda;
    o.clave = ClaveEstacion;
    ServidorTds servidor(o);
    QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
    // Only Source is written. Provider therefore has to show its default, and the instance and
    // port have to be found by the program itself.
    CarpetasPrograma::EscribirMaquina(m_dir->path(), u"\"Source\"=\"%1\"\n"_s.arg(o.direccion));
    EscribirCredenciales(ClaveEstacion);
    const Resultado r = Ejecutar({u"--comprobar"_s, Codigo});
    QCOMPARE(r.estado, 0);
    QCOMPARE(
        Fila(r.salida, u"Source"_s),
        u"Source %1 %2:%3"_s.arg(o.direccion, Maquina()).arg(LineaCon(Maquina(), u"Source"_s)));
    QCOMPARE(Fila(r.salida, u"Provider"_s), u"Provider SQLOLEDB.1 default"_s);
    QCOMPARE(Fila(r.salida, u"Usuario"_s), u"Usuario sa %1:2"_s.arg(RutaCredenciales()));
    QCOMPARE(Fila(r.salida, u"Clave"_s), u"Clave (not shown) %1:3"_s.arg(RutaCredenciales()));
    // The port is read from the running server, so the row must show the one it really listens on.
    QCOMPARE(Fila(r.salida, u"Instance"_s),
             u"Instance %1\\ORVANE on TCP port %2"_s.arg(o.direccion).arg(servidor.puerto()));
    QCOMPARE(Fila(r.salida, u"Preferencias"_s), u"Preferencias 20 rows"_s);
    for (const QString &caja : Cajas)
        QVERIFY2(r.salida.simplified().contains(caja + u' '), qPrintable(caja));
    QVERIFY(!(r.salida + r.error).contains(ClaveEstacion));
}

// Each row breaks one thing: the first has the right password but no Browser answer, the second
// has the Browser but a wrong password. 18456 is SQL Server's number for a failed login.
void TestComprobar::sqlServerFallos_data()
{
    QTest::addColumn<bool>("navegador");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("problema"); // what the first problem names
    QTest::newRow("browser silent") << false << ClaveEstacion << u"ORVANE"_s;
    QTest::newRow("wrong password") << true << u"otra-clave-9"_s << u"Error 18456 "_s;
}

void TestComprobar::sqlServerFallos()
{
    QFETCH(bool, navegador);
    QFETCH(QString, clave);
    QFETCH(QString, problema);
    OpcionesServidorTds o;
    o.direccion = DireccionDePrueba(1);
    o.baseDatos = m_tienda;
    o.clave = ClaveEstacion;
    o.navegador = navegador;
    ServidorTds servidor(o);
    QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
    // LoginTimeout is 2 instead of the default 15, to keep the row with the silent Browser short.
    CarpetasPrograma::EscribirMaquina(
        m_dir->path(), u"\"Source\"=\"%1\"\n\"LoginTimeout\"=\"2\"\n"_s.arg(o.direccion));
    EscribirCredenciales(clave);
    const Resultado r = Ejecutar({u"--comprobar"_s, Codigo});
    QCOMPARE(r.estado, 1);
    QVERIFY2(r.error.startsWith(u"Problem: "_s) && r.error.contains(problema), qPrintable(r.error));
    if (!navegador)
        QVERIFY(r.error.contains(o.direccion));
    // Neither failure gets as far as a connection, so the report must not mention one.
    QVERIFY(!r.salida.contains(u"Connection"_s));
    // In the wrong-password row these are two different texts: the one IT typed and the one the
    // server expects. Neither may appear.
    QVERIFY(!(r.salida + r.error).contains(clave));
    QVERIFY(!(r.salida + r.error).contains(ClaveEstacion));
}

// Builds only a QCoreApplication, so the test itself needs no display either.
QTEST_GUILESS_MAIN(TestComprobar)
#include "tst_comprobar.moc"
