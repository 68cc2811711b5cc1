#include "tests/app/CarpetasPrograma.h"
#include "tests/data/database/CredencialesPrueba.h"
#include "tools/servidor_tds/ServidorTds.h"

#include "app/GuardiaSistema.h"
#include "data/database/BaseDatos.h"
#include "data/state/Preferencias.h"
#include "gui/controls/CajaTexto.h"
#include "gui/dialog/MostrarMensaje.h"
#include "gui/screen/frmProductos.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{
// A loopback address of this test alone: the Browser's UDP port 1434 is fixed.
const QString Direccion = DireccionDePrueba(0);

QByteArray Huella(const QString &archivo)
{
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}
} // namespace

// The demo shop's scans through the production path (ODBC, FreeTDS, the
// SQL Server Browser, the test server) show what the same scans show on the
// shop's SQLite file, and send the database only the statements of a scan.
class TestSqlServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void mismaPantalla_data();
    void mismaPantalla();
    void versionesDelProtocolo_data();
    void versionesDelProtocolo();
    void servidorCaidoEnElEscaneo_data();
    void servidorCaidoEnElEscaneo();
    void peticionesDeUnEscaneo_data();
    void peticionesDeUnEscaneo();

private:
    void conectar(bool sqlServer);
    // Scans the codes into one window and returns its screen after the last;
    // `antes` runs before the last scan.
    QString escanear(const QStringList &codigos, const std::function<void()> &antes = {});
    void escanearEn(const QStringList &codigos, const std::function<void()> &antes, QString &texto);

    QTemporaryDir m_dir;
    QString m_tienda;
    QByteArray m_huella;
    std::unique_ptr<ServidorTds> m_servidor;
};

void TestSqlServer::initTestCase()
{
    // The test server's login, as IT would give it to a station.
    EscribirCredenciales(CarpetasPrograma::Credenciales, QFile::ReadOwner | QFile::WriteOwner);
    m_tienda = m_dir.filePath(u"tienda.db"_s);
    QVERIFY(QFile::copy(QStringLiteral(DEMO_BD), m_tienda));
    m_huella = Huella(m_tienda);
    OpcionesServidorTds o;
    o.direccion = Direccion;
    o.baseDatos = m_tienda;
    m_servidor = std::make_unique<ServidorTds>(o);
    QVERIFY2(m_servidor->error().isEmpty(), qPrintable(m_servidor->error()));
    PruebaMensajes::Responder(1); // a formula error's box answers at once
    // The shop's regional settings: stored prices come back from the shared
    // lookup with a decimal comma and must be read back as such.
    QLocale::setDefault(QLocale(u"es_EC"_s));
}

void TestSqlServer::cleanupTestCase()
{
    QSqlDatabase::removeDatabase(u"gConexion"_s);
    m_servidor.reset();
    QCOMPARE(Huella(m_tienda), m_huella); // the station only read
}

void TestSqlServer::conectar(bool sqlServer)
{
    PruebaPreferencias::Restablecer();
    AjustesBD ajustes;
    ajustes.segundosLogin = 10;
    if (sqlServer) {
        ConectarBD(u"VeltoEP"_s, Direccion + u"\\ORVANE"_s, ajustes);
    } else {
        ajustes.proveedor = u"SQLite"_s;
        ConectarBD(m_tienda, QString(), ajustes);
    }
    CargarPreferencias();
}

// Every box, the check box and the price rows after a scan, as one text.
QString TestSqlServer::escanear(const QStringList &codigos, const std::function<void()> &antes)
{
    QString pantalla;
    escanearEn(codigos, antes, pantalla);
    return pantalla;
}

void TestSqlServer::escanearEn(const QStringList &codigos, const std::function<void()> &antes,
                               QString &texto)
{
    frmProductos w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Typed through the window, as a keyboard scanner types.
    QTRY_VERIFY_WITH_TIMEOUT(w.txtCodBar->hasFocus(), 5000);
    for (const QString &codigo : codigos) {
        if (&codigo == &codigos.last() && antes)
            antes();
        for (const QChar c : codigo)
            QTest::keyClick(w.windowHandle(), c.toLatin1());
        QTest::keyClick(w.windowHandle(), Qt::Key_Return);
    }
    QStringList pantalla;
    for (CajaTexto *caja : {w.txtCodBar, w.txtCodigo, w.txtProducto, w.txtFamilia, w.txtMarca,
                            w.txtDescripcion, w.txtPrecio})
        pantalla << caja->objectName() + u'=' + caja->Text();
    pantalla << u"chkHabil="_s + (w.chkHabil->isChecked() ? u'1' : u'0');
    pantalla << u"filas=%1 costo=%2 precio=%3"_s.arg(w.Valores.rsListaPrecios.Cantidad())
                    .arg(w.Valores.CostoProducto)
                    .arg(w.Valores.PrecioProducto);
    texto = pantalla.join(u'\n');
}

void TestSqlServer::mismaPantalla_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("precio"); // txtPrecio as the customer reads it
    QTest::newRow("un precio") << u"7864521000030"_s << u"$3,10"_s;
    QTest::newRow("cuatro precios, bases de tipo 1 y 3") << u"7864521000016"_s << u"$2,70"_s;
    QTest::newRow("formula y base de tipo 2") << u"7864521000047"_s << u"$0,85"_s;
    QTest::newRow("descuento sobre base") << u"7864521000023"_s << u"$1,35"_s;
    QTest::newRow("desactivado") << u"7864521000283"_s << QString();
    QTest::newRow("desconocido") << u"0000000000000"_s << QString();
    QTest::newRow("apostrofo") << u"O'Brien"_s << QString();
    QTest::newRow("UPC-A de un EAN-13") << u"012345678905"_s << u"$1,40"_s;
    QTest::newRow("al peso") << u"2000001007358"_s << u"$4,15"_s;
}

void TestSqlServer::mismaPantalla()
{
    QFETCH(QString, codigo);
    QFETCH(QString, precio);
    conectar(false);
    const QString sqlite = escanear({codigo});
    conectar(true);
    const QString sqlServer = escanear({codigo});
    QCOMPARE(sqlServer, sqlite);
    QVERIFY2(sqlServer.contains(u"txtPrecio="_s + precio + u'\n'), qPrintable(sqlServer));
}

void TestSqlServer::versionesDelProtocolo_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QString>("enLogin");
    QTest::newRow("7.0") << "7.0"_ba << u"70000000"_s;
    QTest::newRow("7.1") << "7.1"_ba << u"71000001"_s;
    QTest::newRow("7.2") << "7.2"_ba << u"72090002"_s;
    QTest::newRow("7.3") << "7.3"_ba << u"730b0003"_s;
    QTest::newRow("7.4") << "7.4"_ba << u"74000004"_s;
}

// Every version the driver may settle on gives the same screen.
void TestSqlServer::versionesDelProtocolo()
{
    QFETCH(QByteArray, version);
    QFETCH(QString, enLogin);
    const QStringList codigos{u"7864521000016"_s, u"7864521000047"_s};
    conectar(false);
    const QString sqlite = escanear(codigos);
    qputenv("TDSVER", version);
    conectar(true);
    const QString sqlServer = escanear(codigos);
    qunsetenv("TDSVER");
    QCOMPARE(m_servidor->versionLogin(), enLogin);
    QCOMPARE(sqlServer, sqlite);
}

// The connection dropped in the middle of a scan: the lookup's error reaches
// the guard (which ends the program with it) at once, not after a timeout.
void TestSqlServer::servidorCaidoEnElEscaneo_data()
{
    QTest::addColumn<bool>("porCuenta");
    QTest::newRow("en la peticion del codigo") << false;
    QTest::newRow("tras las peticiones del arranque") << true;
}

void TestSqlServer::servidorCaidoEnElEscaneo()
{
    QFETCH(bool, porCuenta);
    OpcionesServidorTds o;
    o.direccion = DireccionDePrueba(1);
    o.baseDatos = m_tienda;
    if (porCuenta) {
        // As many requests as a start-up sends, then the scan's is dropped.
        conectar(true);
        o.cortarTras = int(m_servidor->peticiones().size());
    } else {
        o.cortarEn = u"7864521000016"_s; // the scan's own request carries the code
    }
    ServidorTds caido(o);
    QVERIFY2(caido.error().isEmpty(), qPrintable(caido.error()));
    PruebaPreferencias::Restablecer();
    AjustesBD ajustes;
    ajustes.segundosLogin = 10;
    ConectarBD(u"VeltoEP"_s, o.direccion + u"\\ORVANE"_s, ajustes);
    CargarPreferencias();
    std::optional<ErrorSistema> error;
    PruebaGuardia::Interceptar([&](const ErrorSistema &e) { error = e; });
    QElapsedTimer reloj;
    reloj.start();
    const QString pantalla = escanear({u"7864521000016"_s});
    const qint64 ms = reloj.elapsed();
    PruebaGuardia::Interceptar({});
    QVERIFY2(error, qPrintable(pantalla));
    qInfo().noquote() << error->numero() << error->descripcion() << ms << "ms";
    QVERIFY2(error->descripcion().contains(u"[FreeTDS]"_s), qPrintable(error->descripcion()));
    QVERIFY(ms < 5000);
    QVERIFY2(pantalla.contains(u"txtProducto=\n"_s), qPrintable(pantalla)); // nothing shown
}

void TestSqlServer::peticionesDeUnEscaneo_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("peticiones"); // the lookup, the price rows, each stored base price
    QTest::newRow("un precio") << u"7864521000030"_s << 2;
    QTest::newRow("cuatro precios") << u"7864521000016"_s << 3;
    QTest::newRow("base de tipo 2") << u"7864521000047"_s << 3;
    // The demo looks a GTIN up under its other forms in the same statement.
    QTest::newRow("desactivado") << u"7864521000283"_s << 1;
    QTest::newRow("desconocido") << u"0000000000000"_s << 1;
    QTest::newRow("UPC-A de un EAN-13") << u"012345678905"_s << 2;
}

// What one scan costs on the wire: the statements of the scan, each one
// request and one round trip, executed as prepared (no server cursor, no
// prepare again, nothing sent twice).
void TestSqlServer::peticionesDeUnEscaneo()
{
    QFETCH(QString, codigo);
    QFETCH(int, peticiones);
    conectar(true);
    qsizetype antes = 0;
    // After a first scan of another article, and of a code that names none:
    // what every later scan costs.
    escanear({u"7864521000078"_s, u"7864521999990"_s, codigo},
             [&] { antes = m_servidor->peticiones().size(); });
    const QList<Peticion> todas = m_servidor->peticiones();
    QStringList vistas;
    for (qsizetype i = antes; i < todas.size(); ++i) {
        const Peticion &p = todas[i];
        vistas << p.clase + u' ' + p.texto.left(60);
        QVERIFY2(p.vuelta, qPrintable(p.texto));
        QVERIFY2(p.clase == u"rpc"_s && (p.texto.startsWith(u"sp_execute"_s) ||
                                         p.texto.startsWith(u"sp_prepexec: select Precio"_s)),
                 qPrintable(vistas.join(u'\n')));
    }
    QCOMPARE(vistas.size(), peticiones);
    QVERIFY(vistas.first().contains(codigo)); // the code as a parameter
}

// Window events run under the station's guard, as in the program.
int main(int argc, char **argv)
{
    AplicacionGuardada app(argc, argv);
    TestSqlServer prueba;
    return QTest::qExec(&prueba, argc, argv);
}
#include "tst_sqlserver.moc"
