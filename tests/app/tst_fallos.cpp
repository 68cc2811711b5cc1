#include "tests/app/CarpetasPrograma.h"
#include "tests/gui/screen/ServidorX.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace
{
// No fault may keep the program from ending; a hang fails long before CTest's limit.
constexpr int PlazoMs = 40000;

QByteArray Huella(const QString &archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result().toHex();
}

} // namespace

// The real program under faults of its database and of the system: each ends
// with the error's line on standard error and status 1, in bounded time, and
// leaves the database file as it was.
class TestFallos : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void faltaLaBaseDatos();
    void bloqueadaPorUnEscritor();
    void bloqueadaAlArrancar();
    void basuraDuranteLaEjecucion();
    void terminarConLaCajaDeError();

private:
    void arrancar(const QString &pantalla = {});
    // Waits for the end; the status, -1 when it did not end in time.
    int esperarFin();
    QString escanearConFallo(const std::function<void()> &fallo);
    QString tienda() const { return m_dir->filePath(u"tienda.db"_s); }

    std::optional<QTemporaryDir> m_dir;
    QProcess m_programa;
    QElapsedTimer m_reloj;
    QString m_error;
};

void TestFallos::init()
{
    m_dir.emplace();
    QVERIFY(CarpetasPrograma::Preparar(m_dir->path()));
    CarpetasPrograma::EscribirMaquina(
        m_dir->path(), u"\"Provider\"=\"SQLite\"\n\"DataBase\"=\"%1\""_s.arg(tienda()));
    QFile::remove(tienda());
    QVERIFY(QFile::copy(QStringLiteral(DEMO_BD), tienda()));
    QFile(tienda()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestFallos::arrancar(const QString &pantalla)
{
    QProcessEnvironment entorno = CarpetasPrograma::Entorno(m_dir->path());
    if (pantalla.isEmpty()) {
        entorno.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    } else {
        entorno.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        entorno.insert(u"DISPLAY"_s, pantalla);
    }
    m_programa.setProcessEnvironment(entorno);
    m_reloj.start();
    m_programa.start(QStringLiteral(PROGRAMA), {});
    QVERIFY(m_programa.waitForStarted());
}

int TestFallos::esperarFin()
{
    const bool fin = m_programa.waitForFinished(PlazoMs);
    qInfo("ended after %lld ms", qlonglong(m_reloj.elapsed()));
    if (!fin) {
        m_programa.kill();
        m_programa.waitForFinished();
        return -1;
    }
    m_error = QString::fromUtf8(m_programa.readAllStandardError());
    return m_programa.exitStatus() == QProcess::NormalExit ? m_programa.exitCode() : -2;
}

void TestFallos::faltaLaBaseDatos()
{
    QFile::remove(tienda());
    arrancar();
    QCOMPARE(esperarFin(), 1);
    QCOMPARE(m_error, u"Error 14 (E): No se encuentra la base de datos \"%1\".\n"_s.arg(tienda()));
    QVERIFY(!QFile::exists(tienda())); // nothing made in its place
}

// Starts the program on a display of its own, brings the fault on once its
// window is up, scans a known code, and once the error's line is out (the
// box then waits for OK) asks it to stop. The error's text, or a failure.
QString TestFallos::escanearConFallo(const std::function<void()> &fallo)
{
    ServidorX x;
    if (const QString falta = x.Iniciar(QSize(1024, 768)); !falta.isEmpty())
        return falta;
    arrancar(x.Pantalla());
    if (x.EsperarVentana(u"Productos"_s, PlazoMs).isEmpty())
        return u"no window"_s;
    fallo();
    if (const QString error = x.Escanear(u"7864521000047"_s); !error.isEmpty())
        return error;
    m_programa.setReadChannel(QProcess::StandardError);
    QDeadlineTimer plazo(PlazoMs);
    while (m_programa.bytesAvailable() == 0 && !plazo.hasExpired())
        m_programa.waitForReadyRead(100);
    m_programa.terminate();
    const int estado = esperarFin();
    return estado == 1 ? m_error : u"status %1"_s.arg(estado);
}

// A writer takes the file's exclusive lock under the running program and
// holds it for longer than the program waits.
void TestFallos::bloqueadaPorUnEscritor()
{
    // Hashed first: closing any descriptor of the file would drop this
    // process's lock.
    const QByteArray antes = Huella(tienda());
    sqlite3 *escritor = nullptr;
    QCOMPARE(sqlite3_open(tienda().toUtf8().constData(), &escritor), SQLITE_OK);
    const QString error = escanearConFallo([escritor] {
        QCOMPARE(sqlite3_exec(escritor, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    });
    sqlite3_exec(escritor, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(escritor);
    QVERIFY2(error.startsWith(u"Error 5 (5): database is locked"_s), qPrintable(error));
    QCOMPARE(Huella(tienda()), antes);
}

// A writer holds the file's lock while the program starts: the preferences
// cannot be read, the program still comes up (the loader drops the error),
// and the journal gets one line that says why.
void TestFallos::bloqueadaAlArrancar()
{
    const QByteArray antes = Huella(tienda());
    sqlite3 *escritor = nullptr;
    QCOMPARE(sqlite3_open(tienda().toUtf8().constData(), &escritor), SQLITE_OK);
    QCOMPARE(sqlite3_exec(escritor, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    arrancar();
    m_programa.setReadChannel(QProcess::StandardError);
    QDeadlineTimer plazo(PlazoMs);
    while (!m_programa.canReadLine() && !plazo.hasExpired() &&
           m_programa.state() == QProcess::Running)
        m_programa.waitForReadyRead(100);
    const QString linea = QString::fromUtf8(m_programa.readLine());
    // Still running: the loader's failure is no reason to end.
    QCOMPARE(m_programa.state(), QProcess::Running);
    m_programa.terminate();
    const int estado = esperarFin();
    sqlite3_exec(escritor, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(escritor);
    // Qt's own part of the text in the shop's language, as on its station.
    QCOMPARE(linea, u"Preferencias sin cargar desde \"CajaVentas\": Error 5 (5): database is "
                    u"locked No es posible ejecutar la instrucción\n"_s);
    QCOMPARE(estado, 0);
    QCOMPARE(m_error, QString()); // one line, no more
    QCOMPARE(Huella(tienda()), antes);
}

// The file is overwritten in place with garbage under the running program.
void TestFallos::basuraDuranteLaEjecucion()
{
    QByteArray antes;
    const QString error = escanearConFallo([&] {
        QByteArray basura(256 * 1024, '\0');
        for (qsizetype i = 0; i < basura.size(); ++i)
            basura[i] = char((i * 7919) >> 3);
        QFile f(tienda());
        QVERIFY(f.open(QIODevice::ReadWrite)); // the same file, new bytes: no rename
        QCOMPARE(f.write(basura), basura.size());
        f.close();
        antes = Huella(tienda());
    });
    QVERIFY2(error.contains(u"file is not a database"_s) || error.contains(u"malformed"_s),
             qPrintable(error));
    QCOMPARE(Huella(tienda()), antes);
}

// A stop request while the start-up error box waits for OK.
void TestFallos::terminarConLaCajaDeError()
{
    ServidorX x;
    const QString falta = x.Iniciar(QSize(1024, 768));
    QVERIFY2(falta.isEmpty(), qPrintable(falta));
    QFile::remove(tienda());
    arrancar(x.Pantalla());
    QVERIFY(!x.EsperarVentana(u"VeltoEP"_s, PlazoMs).isEmpty());
    QCOMPARE(m_programa.state(), QProcess::Running);
    m_programa.terminate();
    QCOMPARE(esperarFin(), 1);
    QVERIFY2(m_error.startsWith(u"Error 14 (E): No se encuentra la base de datos"_s),
             qPrintable(m_error));
}

QTEST_GUILESS_MAIN(TestFallos)
#include "tst_fallos.moc"
