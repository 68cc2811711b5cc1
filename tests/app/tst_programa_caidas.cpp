// The real program on a display server against a SQL Server test server
// that stops answering in the middle of a session (SIGSTOP: its
// connections stay open and nothing comes back), as a hung server or a
// cut cable leaves a station.
#include "tools/servidor_tds/ServidorTds.h"

#include "tests/app/CarpetasPrograma.h"
#include "tests/gui/screen/ComparacionPixeles.h"
#include "tests/gui/screen/ServidorX.h"

#include "gui/controls/CajaTexto.h"
#include "gui/screen/frmProductos.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <optional>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace
{
const QString Direccion = DireccionDePrueba(0);
constexpr auto CodigoArticulo = "7864521000016"; // four price rows
constexpr auto OtroArticulo = "7864521000047";
} // namespace

class TestProgramaCaidas : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void servidorDetenido();
    void plazoDeLaConsulta();
    void archivoReemplazado();
    void archivoBloqueado();
    void reconexion();

private:
    // Starts the program on the test server, or with these settings' values.
    QString arrancar(const QString &extra, const QString &valores = {}, bool reconectar = false);
    // Whether the box of the window shows no text (only its own background).
    bool vacia(const QImage &ventana, const CajaTexto *caja) const;
    QImage ventana();
    QString linea(int milisegundos);

    std::optional<QTemporaryDir> m_dir;
    std::optional<ServidorTds> m_servidor;
    std::optional<ServidorX> m_x;
    std::optional<frmProductos> m_diseno; // where the boxes lie
    QProcess m_programa;
    QRect m_lugar;
};

void TestProgramaCaidas::init()
{
    m_dir.emplace();
    QVERIFY(CarpetasPrograma::Preparar(m_dir->path()));
    const QString tienda = m_dir->filePath(u"tienda.db"_s);
    QVERIFY(QFile::copy(QStringLiteral(DEMO_BD), tienda));
    QFile(tienda).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    OpcionesServidorTds o;
    o.direccion = Direccion;
    o.baseDatos = tienda;
    m_servidor.emplace(o);
    QVERIFY2(m_servidor->error().isEmpty(), qPrintable(m_servidor->error()));
    m_x.emplace();
    const QString fallo = m_x->Iniciar({1024, 768});
    QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
    if (!m_diseno)
        m_diseno.emplace();
}

void TestProgramaCaidas::cleanup()
{
    if (m_servidor)
        m_servidor->Continuar();
    if (m_programa.state() != QProcess::NotRunning) {
        m_programa.kill();
        m_programa.waitForFinished();
    }
    m_servidor.reset();
    m_x.reset();
}

QString TestProgramaCaidas::arrancar(const QString &extra, const QString &valores, bool reconectar)
{
    CarpetasPrograma::EscribirMaquina(
        m_dir->path(),
        valores.isEmpty() ? u"\"Source\"=\"%1\"\n"_s.arg(Direccion) + extra : valores);
    QProcessEnvironment entorno = CarpetasPrograma::Entorno(m_dir->path());
    entorno.remove(u"WAYLAND_DISPLAY"_s);
    entorno.insert(u"DISPLAY"_s, m_x->Pantalla());
    entorno.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    if (reconectar)
        entorno.insert(u"VELTOEP_RECONECTAR"_s, u"1"_s);
    m_programa.setProcessEnvironment(entorno);
    m_programa.setReadChannel(QProcess::StandardError);
    m_programa.start(QStringLiteral(PROGRAMA), {});
    if (!m_programa.waitForStarted())
        return m_programa.errorString();
    m_lugar = m_x->EsperarVentana(u"Productos"_s, 30000);
    return m_lugar.isEmpty()
               ? u"no window: "_s + QString::fromUtf8(m_programa.readAllStandardError())
               : QString();
}

QImage TestProgramaCaidas::ventana()
{
    const QImage pantalla = m_x->Capturar();
    return pantalla.isNull() ? pantalla : pantalla.copy(m_lugar);
}

bool TestProgramaCaidas::vacia(const QImage &ventana, const CajaTexto *caja) const
{
    // Inside the box's rim, as the design lays it out.
    const QRect dentro =
        QRect(caja->mapTo(&*m_diseno, QPoint(0, 0)), caja->size()).adjusted(3, 3, -3, -3);
    const QImage recorte = ventana.copy(dentro);
    return !recorte.isNull() && ComparacionPixeles::Tinta(recorte, recorte.pixel(0, 0)).isEmpty();
}

// The next line the program writes to standard error; empty if none came in time.
QString TestProgramaCaidas::linea(int milisegundos)
{
    QDeadlineTimer plazo(milisegundos);
    while (!m_programa.canReadLine() && !plazo.hasExpired() &&
           m_programa.state() == QProcess::Running)
        m_programa.waitForReadyRead(100);
    return QString::fromUtf8(m_programa.readLine());
}

// A scan while the server hangs: the screen shows the new code and nothing
// of the article before while the lookup waits, and a stop request ends the
// program at once, long before the statement's timeout.
void TestProgramaCaidas::servidorDetenido()
{
    const QString error = arrancar(u"\"QueryTimeout\"=\"60\"\n"_s);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(m_x->Escanear(QString::fromLatin1(CodigoArticulo)).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!vacia(ventana(), m_diseno->txtPrecio), 15000);

    m_servidor->Detener();
    QVERIFY(m_x->Escanear(QString::fromLatin1(OtroArticulo)).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(
        vacia(ventana(), m_diseno->txtPrecio) && vacia(ventana(), m_diseno->txtProducto), 15000);
    QCOMPARE(m_programa.state(), QProcess::Running); // still waiting for the server
    QCOMPARE(m_programa.bytesAvailable(), 0);

    m_programa.terminate();
    QVERIFY2(m_programa.waitForFinished(10000), "a stop request waits for the statement");
    QCOMPARE(m_programa.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_programa.exitCode(), 0);
}

// The statement's timeout from the registry ends the wait with an error,
// which the program writes to standard error.
void TestProgramaCaidas::plazoDeLaConsulta()
{
    const QString error = arrancar(u"\"QueryTimeout\"=\"2\"\n"_s);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    m_servidor->Detener();
    QVERIFY(m_x->Escanear(QString::fromLatin1(OtroArticulo)).isEmpty());
    // The old client waited over a minute; the timeout ends it within a few seconds.
    const QString texto = linea(30000);
    qInfo().noquote() << texto.trimmed();
    QVERIFY2(texto.startsWith(u"Error "_s), qPrintable(texto));
    QVERIFY2(texto.contains(u"timeout"_s, Qt::CaseInsensitive), qPrintable(texto));
}

// A new copy of the shop's SQLite file renamed over the one in use (as
// `install` or `mv` leaves it) is read from the next scan on: the article it
// no longer sells shows no price.
void TestProgramaCaidas::archivoReemplazado()
{
    const QString tienda = m_dir->filePath(u"sqlite.db"_s);
    QVERIFY(QFile::copy(QStringLiteral(DEMO_BD), tienda));
    QFile(tienda).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString error =
        arrancar({}, u"\"Provider\"=\"SQLite\"\n\"DataBase\"=\"%1\"\n"_s.arg(tienda));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(m_x->Escanear(QString::fromLatin1(OtroArticulo)).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!vacia(ventana(), m_diseno->txtPrecio), 15000);

    const QString nueva = m_dir->filePath(u"nueva.db"_s);
    QVERIFY(QFile::copy(QStringLiteral(DEMO_BD), nueva));
    QFile(nueva).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    sqlite3 *bd = nullptr;
    QCOMPARE(sqlite3_open(nueva.toUtf8().constData(), &bd), SQLITE_OK);
    const QByteArray baja =
        "UPDATE Productos SET Estado = 0 WHERE CodBar = '" + QByteArray(OtroArticulo) + "'";
    QCOMPARE(sqlite3_exec(bd, baja.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(bd);
    QCOMPARE(::rename(QFile::encodeName(nueva).constData(), QFile::encodeName(tienda).constData()),
             0);

    // Once the reset has emptied the screen, the same code again.
    QTRY_VERIFY_WITH_TIMEOUT(vacia(ventana(), m_diseno->txtPrecio), 15000);
    QVERIFY(m_x->Escanear(QString::fromLatin1(OtroArticulo)).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!vacia(ventana(), m_diseno->txtProducto), 15000);
    QVERIFY2(vacia(ventana(), m_diseno->txtPrecio), "the old file's price is shown");
    QCOMPARE(m_programa.state(), QProcess::Running);
    QCOMPARE(m_programa.bytesAvailable(), 0);
}

// A scan while another program holds the SQLite file locked: the screen
// shows nothing of the article before while the lookup waits for the lock,
// and the article once the lock is let go.
void TestProgramaCaidas::archivoBloqueado()
{
    const QString tienda = m_dir->filePath(u"sqlite.db"_s);
    QVERIFY(QFile::copy(QStringLiteral(DEMO_BD), tienda));
    QFile(tienda).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString error = arrancar(
        {},
        u"\"Provider\"=\"SQLite\"\n\"DataBase\"=\"%1\"\n\"QueryTimeout\"=\"60\"\n"_s.arg(tienda));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(m_x->Escanear(QString::fromLatin1(OtroArticulo)).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!vacia(ventana(), m_diseno->txtPrecio), 15000);

    sqlite3 *escritor = nullptr;
    QCOMPARE(sqlite3_open(tienda.toUtf8().constData(), &escritor), SQLITE_OK);
    // Should the station still be reading, the lock waits for it, not fails.
    sqlite3_busy_timeout(escritor, 30000);
    QCOMPARE(sqlite3_exec(escritor, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    QVERIFY(m_x->Escanear(QString::fromLatin1(CodigoArticulo)).isEmpty());
    const bool vaciada = QTest::qWaitFor(
        [&] {
            const QImage v = ventana();
            return vacia(v, m_diseno->txtPrecio) && vacia(v, m_diseno->txtProducto);
        },
        15000);
    sqlite3_exec(escritor, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(escritor);
    QVERIFY2(vaciada, "the article before stays on the screen while the file is locked");
    QTRY_VERIFY_WITH_TIMEOUT(!vacia(ventana(), m_diseno->txtPrecio), 15000);
    QCOMPARE(m_programa.state(), QProcess::Running);
    QCOMPARE(m_programa.bytesAvailable(), 0);
}

// Reconnect in place: with the server gone a scan shows the notice instead
// of ending the program, and the first scan after the server is back is
// served. VELTO_CAIDA_SEGUNDOS=N keeps the server away N seconds and prints
// the outage a customer scanning every half second sees (a measurement,
// not a check).
void TestProgramaCaidas::reconexion()
{
    const QString error = arrancar(u"\"QueryTimeout\"=\"2\"\n"_s, {}, true);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(m_x->Escanear(QString::fromLatin1(CodigoArticulo)).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!vacia(ventana(), m_diseno->txtPrecio), 15000);

    m_servidor.reset(); // the server goes: its connections close
    QVERIFY(m_x->Escanear(QString::fromLatin1(OtroArticulo)).isEmpty());
    const QString perdida = linea(30000);
    QVERIFY2(perdida.startsWith(u"Error "_s) && perdida.endsWith(u" (se vuelve a conectar)\n"_s),
             qPrintable(perdida));
    QTRY_VERIFY_WITH_TIMEOUT(
        vacia(ventana(), m_diseno->txtPrecio) && !vacia(ventana(), m_diseno->txtProducto), 15000);
    QCOMPARE(m_programa.state(), QProcess::Running);

    QElapsedTimer caida;
    caida.start();
    const int segundos = qEnvironmentVariableIntValue("VELTO_CAIDA_SEGUNDOS");
    while (caida.elapsed() < segundos * 1000) {
        QVERIFY(m_x->Escanear(QString::fromLatin1(CodigoArticulo)).isEmpty());
        QTest::qWait(500);
        QVERIFY(vacia(ventana(), m_diseno->txtPrecio));
    }
    OpcionesServidorTds o;
    o.direccion = Direccion;
    o.baseDatos = m_dir->filePath(u"tienda.db"_s);
    m_servidor.emplace(o);
    QVERIFY2(m_servidor->error().isEmpty(), qPrintable(m_servidor->error()));
    QElapsedTimer vuelta;
    vuelta.start();
    qint64 servida = -1;
    for (int i = 0; i < 60 && servida < 0; ++i) {
        QVERIFY(m_x->Escanear(QString::fromLatin1(CodigoArticulo)).isEmpty());
        QDeadlineTimer plazo(500);
        while (!plazo.hasExpired() && servida < 0)
            if (!vacia(ventana(), m_diseno->txtPrecio))
                servida = vuelta.elapsed();
    }
    QVERIFY2(servida >= 0, "no scan was served after the server came back");
    qInfo("server away %lld ms; first scan served %lld ms after its return",
          qlonglong(caida.elapsed() - vuelta.elapsed()), qlonglong(servida));
    QVERIFY(linea(5000).startsWith(u"Conexión con la base de datos restablecida"_s));
    QCOMPARE(m_programa.state(), QProcess::Running);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestProgramaCaidas prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_programa_caidas.moc"
