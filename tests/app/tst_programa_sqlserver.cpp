#include "tools/servidor_tds/ServidorTds.h"

#include "tests/app/CarpetasPrograma.h"
#include "tests/gui/screen/ComparacionPixeles.h"
#include "tests/gui/screen/ServidorX.h"
#include "tests/platform/registrystore/ColmenasPrueba.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace
{
const QString Direccion = DireccionDePrueba(0);

// Every table but the preference table, row by row, as text.
QString Contenido(const QString &archivo)
{
    QString texto;
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"contenido"_s);
        bd.setDatabaseName(archivo);
        bd.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
        bd.open();
        QSqlQuery tablas(u"select name, sql from sqlite_master where name <> 'Preferencias' "
                         "and name not like 'sqlite_%' order by name"_s,
                         bd);
        while (tablas.next()) {
            texto += tablas.value(1).toString() + u'\n';
            QSqlQuery filas(u"select * from [%1]"_s.arg(tablas.value(0).toString()), bd);
            while (filas.next())
                for (int c = 0; c < filas.record().count(); ++c)
                    texto += filas.value(c).toString() + u'|';
        }
    }
    QSqlDatabase::removeDatabase(u"contenido"_s);
    return texto;
}
} // namespace

// The real program on its production path (the default provider, ODBC and
// FreeTDS, the instance found through the SQL Server Browser) against the
// SQL Server test server serving the demo shop.
class TestProgramaSqlServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void arranqueCreaLasPreferencias();
    void claveIncorrecta();
    void sinCredenciales();
    void cifradoExigido();
    void servidorLentoAlEntrar();
    void servidorCaidoEnElEscaneo();

private:
    void ajustes(const QString &extra = {});
    // Runs the program until `listo` holds (then asks it to stop) or it ends.
    int ejecutar(const std::function<bool()> &listo = {});

    std::optional<QTemporaryDir> m_dir;
    QString m_tienda;
    QByteArray m_error;
    qint64 m_ms = 0;
};

void TestProgramaSqlServer::init()
{
    m_dir.emplace();
    QVERIFY(CarpetasPrograma::Preparar(m_dir->path()));
    m_tienda = m_dir->filePath(u"tienda.db"_s);
    QVERIFY(QFile::copy(QStringLiteral(DEMO_BD), m_tienda));
    QFile(m_tienda).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestProgramaSqlServer::ajustes(const QString &extra)
{
    CarpetasPrograma::EscribirMaquina(m_dir->path(),
                                      u"\"Source\"=\"%1\"\n"_s.arg(Direccion) + extra);
}

int TestProgramaSqlServer::ejecutar(const std::function<bool()> &listo)
{
    QProcessEnvironment entorno = CarpetasPrograma::Entorno(m_dir->path());
    entorno.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    QProcess programa;
    programa.setProcessEnvironment(entorno);
    QElapsedTimer reloj;
    reloj.start();
    programa.start(QStringLiteral(PROGRAMA), {});
    QDeadlineTimer plazo(60000);
    bool pedido = false;
    while (!programa.waitForFinished(20)) {
        if (plazo.hasExpired()) {
            programa.kill();
            programa.waitForFinished();
            return -1;
        }
        if (!pedido && listo && listo()) {
            programa.terminate();
            pedido = true;
        }
    }
    m_ms = reloj.elapsed();
    m_error = programa.readAllStandardError();
    return programa.exitStatus() == QProcess::NormalExit ? programa.exitCode() : -2;
}

// A first start on a shop without the preference table: the instance is found
// through the Browser, the table is created on the server, and the window
// opens; nothing else in the file changes.
void TestProgramaSqlServer::arranqueCreaLasPreferencias()
{
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"preparar"_s);
        bd.setDatabaseName(m_tienda);
        QVERIFY(bd.open());
        QVERIFY(QSqlQuery(bd).exec(u"drop table Preferencias"_s));
    }
    QSqlDatabase::removeDatabase(u"preparar"_s);
    const QString antes = Contenido(m_tienda);
    OpcionesServidorTds o;
    o.direccion = Direccion;
    o.baseDatos = m_tienda;
    ServidorTds servidor(o);
    QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
    ajustes();

    const auto creada = [&] {
        const QList<Peticion> p = servidor.peticiones();
        return !p.isEmpty() && p.last().texto.contains(u"CREATE TABLE [dbo].[Preferencias]"_s);
    };
    QCOMPARE(ejecutar(creada), 0);
    QCOMPARE(m_error, QByteArray());
    QCOMPARE(servidor.instanciasPedidas().value(0), u"ORVANE"_s);
    QVERIFY(creada());
    QCOMPARE(Contenido(m_tienda), antes);
    QSqlDatabase bd = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"despues"_s);
    bd.setDatabaseName(m_tienda);
    QVERIFY(bd.open());
    QSqlQuery q(bd);
    QVERIFY(q.exec(u"select IdPropiedad, Propiedad, Valor, Tipo from Preferencias"_s));
    QVERIFY(!q.next()); // created empty
    q = QSqlQuery();
    bd.close();
    bd = {};
    QSqlDatabase::removeDatabase(u"despues"_s);
}

// A refused login ends the start-up with the server's number and text, and
// never shows the password that was tried.
void TestProgramaSqlServer::claveIncorrecta()
{
    const QByteArray huella = ColmenasPrueba::Bytes(m_tienda);
    OpcionesServidorTds o;
    o.direccion = Direccion;
    o.baseDatos = m_tienda;
    o.clave = u"otra-clave"_s;
    ServidorTds servidor(o);
    QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
    ajustes();
    QCOMPARE(ejecutar(), 1);
    const QString texto = QString::fromUtf8(m_error);
    QVERIFY2(texto.startsWith(u"Error 18456 "_s), qPrintable(texto));
    QVERIFY2(texto.contains(u"Login failed for user 'sa'"_s), qPrintable(texto));
    QVERIFY(!texto.contains(u"pzdwhotlue5"_s));
    QCOMPARE(ColmenasPrueba::Bytes(m_tienda), huella);
    qInfo().noquote() << texto.trimmed();
}

// No login is built into the program: without the credentials file the
// start-up ends with an error that names the file and its lines, no login
// reaches the server, and no file is written in its place.
void TestProgramaSqlServer::sinCredenciales()
{
    const QString ruta = m_dir->filePath(u"config/veltoep/credenciales"_s);
    QVERIFY(QFile::remove(ruta));
    OpcionesServidorTds o;
    o.direccion = Direccion;
    o.baseDatos = m_tienda;
    ServidorTds servidor(o);
    QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
    ajustes();
    QCOMPARE(ejecutar(), 1);
    QCOMPARE(
        QString::fromUtf8(m_error),
        u"Error 53 (35): No se encuentra el archivo de credenciales \"%1\". Debe tener las "
        u"líneas \"Usuario=\" y \"Clave=\" con el inicio de sesión de la base de datos, y "
        u"solo su propietario puede leerlo (sus permisos deben ser 0600 o menos).\n"_s.arg(ruta));
    QCOMPARE(servidor.versionLogin(), QString()); // no login was tried
    QVERIFY(!QFile::exists(ruta));
}

// Encrypt=require reaches the driver: the test server offers no TLS, so
// the station refuses it and no login is sent in clear.
void TestProgramaSqlServer::cifradoExigido()
{
    OpcionesServidorTds o;
    o.direccion = Direccion;
    o.baseDatos = m_tienda;
    ServidorTds servidor(o);
    QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
    ajustes(u"\"Encrypt\"=\"require\"\n"_s);
    QCOMPARE(ejecutar(), 1);
    QVERIFY2(m_error.startsWith("Error "), m_error.constData());
    QCOMPARE(servidor.versionLogin(), QString()); // no login reached it
}

// A server that takes longer than LoginTimeout to answer the login: the
// start-up fails within that timeout, not when the server answers.
void TestProgramaSqlServer::servidorLentoAlEntrar()
{
    const QByteArray huella = ColmenasPrueba::Bytes(m_tienda);
    OpcionesServidorTds o;
    o.direccion = Direccion;
    o.baseDatos = m_tienda;
    o.demoraLogin = 30000;
    ServidorTds servidor(o);
    QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
    ajustes(u"\"LoginTimeout\"=\"2\"\n"_s);
    QCOMPARE(ejecutar(), 1);
    QVERIFY2(m_error.startsWith("Error "), m_error.constData());
    QVERIFY2(m_ms < 25000, qPrintable(QString::number(m_ms))); // well before the answer
    QCOMPARE(ColmenasPrueba::Bytes(m_tienda), huella);
    qInfo().noquote() << m_error.trimmed() << m_ms << "ms";
}

// The connection dropped in the middle of a scan typed into the real window
// on a display server: the program shows the lookup's error in a painted box
// and ends with it, status 1, and the shop's file is untouched.
void TestProgramaSqlServer::servidorCaidoEnElEscaneo()
{
    const QByteArray huella = ColmenasPrueba::Bytes(m_tienda);
    OpcionesServidorTds o;
    o.direccion = Direccion;
    o.baseDatos = m_tienda;
    o.cortarEn = u"7864521000016"_s; // the scan's request carries the code
    ServidorTds servidor(o);
    QVERIFY2(servidor.error().isEmpty(), qPrintable(servidor.error()));
    ajustes();
    ServidorX x;
    const QString fallo = x.Iniciar({1024, 768});
    QVERIFY2(fallo.isEmpty(), qPrintable(fallo));

    QProcessEnvironment entorno = CarpetasPrograma::Entorno(m_dir->path());
    entorno.remove(u"WAYLAND_DISPLAY"_s);
    entorno.insert(u"DISPLAY"_s, x.Pantalla());
    entorno.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    QProcess programa;
    programa.setProcessEnvironment(entorno);
    programa.start(QStringLiteral(PROGRAMA), {});
    QVERIFY(!x.EsperarVentana(u"Productos"_s, 30000).isEmpty());
    QElapsedTimer reloj;
    reloj.start();
    QString error = x.Escanear(u"7864521000016"_s);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The error is written, then shown in the box until someone presses Enter.
    QByteArray salida;
    QDeadlineTimer plazo(15000);
    while (!salida.contains('\n') && !plazo.hasExpired()) {
        programa.waitForReadyRead(100);
        salida += programa.readAllStandardError();
    }
    const qint64 ms = reloj.elapsed();
    // The box is painted: the dialog's light background, and its text drawn
    // as lines beside the icon, above the button.
    const QRect lugar = x.EsperarVentana(u"VeltoEP"_s, 10000);
    QVERIFY(!lugar.isEmpty());
    QString juicio;
    for (QDeadlineTimer espera(5000); !espera.hasExpired(); QTest::qWait(100)) {
        const QImage caja = x.Capturar(&juicio).copy(lugar);
        if (caja.isNull())
            break;
        const QRgb fondo = caja.pixel(caja.width() / 2, 3);
        const QRect texto = ComparacionPixeles::Tinta(
            caja.copy(60, 5, caja.width() - 70, caja.height() - 45), fondo);
        juicio = qGray(fondo) < 128                           ? u"the box is not painted"_s
                 : texto.width() < 200 || texto.height() < 20 ? u"the box shows no text"_s
                                                              : QString();
        if (juicio.isEmpty())
            break;
    }
    QVERIFY2(juicio.isEmpty(), qPrintable(juicio));
    while (programa.state() != QProcess::NotRunning && !plazo.hasExpired()) {
        x.Escanear(QString());
        programa.waitForFinished(500);
    }
    QCOMPARE(programa.state(), QProcess::NotRunning);
    salida += programa.readAllStandardError();
    qInfo().noquote() << salida.trimmed() << ms << "ms";
    QCOMPARE(programa.exitCode(), 1);
    QVERIFY2(salida.startsWith("Error 20017 "), salida.constData());
    QVERIFY(ms < 10000);
    QCOMPARE(ColmenasPrueba::Bytes(m_tienda), huella);
}

QTEST_GUILESS_MAIN(TestProgramaSqlServer)
#include "tst_programa_sqlserver.moc"
