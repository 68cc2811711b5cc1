// The real program asked to stop (SIGTERM, as a shutdown or the service
// manager asks) wherever start-up holds it: it ends with status 0 in
// bounded time, never waiting for a click or for the end of a long load.
#include "tests/app/CarpetasPrograma.h"
#include "tests/gui/screen/ServidorX.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{
// Far more than any of these needs once it works; a hang fails well before CTest's limit.
constexpr int PlazoMs = 40000;

// A user hive of about `megas` MB (UTF-16, as exported) whose one key holds
// many values, the way a tool that logs into the registry leaves it.
QByteArray ColmenaGrande(int megas)
{
    QString texto = u"Windows Registry Editor Version 5.00\r\n\r\n"
                    "[HKEY_CURRENT_USER\\SOFTWARE\\Relleno]\r\n"_s;
    for (int i = 0; texto.size() * 2 < megas * 1024 * 1024; ++i)
        texto += u"\"Valor%1\"=\"texto de relleno %1\"\r\n"_s.arg(i, 7, 10, QChar(u'0'));
    QByteArray bytes("\xFF\xFE");
    bytes.append(reinterpret_cast<const char *>(texto.utf16()), texto.size() * 2);
    return bytes;
}
// Whether the process has a handler of its own for the signal (SigCgt).
bool Atrapa(qint64 pid, int senal)
{
    QFile estado(u"/proc/%1/status"_s.arg(pid));
    if (!estado.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &linea : estado.readAll().split('\n')) {
        if (linea.startsWith("SigCgt:"))
            return (linea.mid(7).trimmed().toULongLong(nullptr, 16) >> (senal - 1)) & 1u;
    }
    return false;
}
} // namespace

class TestTerminar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void enLaCajaDeOtraCopia();
    void enLaCajaDeUnaFormula();
    void cargandoUnaColmenaGrande();

private:
    void arrancar(const QString &raiz, const QString &pantalla);
    // The status it ended with; -1 when it did not end in time.
    int terminar();

    std::optional<QTemporaryDir> m_dir;
    QProcess m_programa;
};

void TestTerminar::init()
{
    m_dir.emplace();
    QVERIFY(CarpetasPrograma::Preparar(m_dir->path()));
    const QString tienda = m_dir->filePath(u"tienda.db"_s);
    QVERIFY(QFile::copy(QStringLiteral(DEMO_BD), tienda));
    QFile(tienda).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    CarpetasPrograma::EscribirMaquina(
        m_dir->path(), u"\"Provider\"=\"SQLite\"\n\"DataBase\"=\"%1\""_s.arg(tienda));
}

void TestTerminar::cleanup()
{
    if (m_programa.state() != QProcess::NotRunning) {
        m_programa.kill();
        m_programa.waitForFinished();
    }
}

void TestTerminar::arrancar(const QString &raiz, const QString &pantalla)
{
    QProcessEnvironment entorno = CarpetasPrograma::Entorno(raiz);
    // The lock folder is the workstation's: the same for every session here.
    entorno.insert(u"VELTOEP_CARPETA_CERROJO"_s, m_dir->filePath(u"run"_s));
    entorno.insert(u"QT_QPA_PLATFORM"_s, pantalla.isEmpty() ? u"offscreen"_s : u"xcb"_s);
    if (!pantalla.isEmpty())
        entorno.insert(u"DISPLAY"_s, pantalla);
    m_programa.setProcessEnvironment(entorno);
    m_programa.start(QStringLiteral(PROGRAMA), {});
    QVERIFY(m_programa.waitForStarted());
}

int TestTerminar::terminar()
{
    QElapsedTimer reloj;
    reloj.start();
    m_programa.terminate();
    const bool fin = m_programa.waitForFinished(PlazoMs);
    qInfo("ended %lld ms after the request", qlonglong(reloj.elapsed()));
    if (!fin)
        return -1;
    return m_programa.exitStatus() == QProcess::NormalExit ? m_programa.exitCode() : -2;
}

// A second copy started in another session of the workstation (its own
// runtime folder) says "El programa ya está en ejecución"; the box it
// waits in does not hold a shutdown.
void TestTerminar::enLaCajaDeOtraCopia()
{
    ServidorX x;
    const QString falta = x.Iniciar(QSize(1024, 768));
    QVERIFY2(falta.isEmpty(), qPrintable(falta));
    QProcess primera;
    primera.setProcessEnvironment(CarpetasPrograma::Entorno(m_dir->path()));
    primera.start(QStringLiteral(AYUDANTE), {u"cerrojo"_s});
    QVERIFY(primera.waitForReadyRead(PlazoMs));
    QCOMPARE(primera.readLine().trimmed(), "listo");

    // A second copy reads no setting: the other session needs no more than
    // folders of its own. (Were it to start, its missing settings would end
    // it in the error box, "VeltoEP", with status 1.) The message box's
    // window is "Dorvek".
    const QString otraSesion = m_dir->filePath(u"otra"_s);
    QVERIFY(CarpetasPrograma::Preparar(otraSesion));
    arrancar(otraSesion, x.Pantalla());
    QVERIFY2(!x.EsperarVentana(u"Dorvek"_s, PlazoMs).isEmpty(),
             m_programa.readAllStandardError().constData());
    QCOMPARE(m_programa.state(), QProcess::Running);
    QCOMPARE(terminar(), 0);
    primera.kill();
    primera.waitForFinished();
}

// The formula error's box, shown while a scan is served.
void TestTerminar::enLaCajaDeUnaFormula()
{
    QSqlDatabase bd = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"preparar"_s);
    bd.setDatabaseName(m_dir->filePath(u"tienda.db"_s));
    QVERIFY(bd.open());
    QVERIFY(QSqlQuery(bd).exec(
        u"UPDATE Preferencias SET Valor = 'COSTO*(1+' WHERE Propiedad = 'FormulaPrecio'"_s));
    bd.close();
    bd = QSqlDatabase();
    QSqlDatabase::removeDatabase(u"preparar"_s);

    ServidorX x;
    const QString falta = x.Iniciar(QSize(1024, 768));
    QVERIFY2(falta.isEmpty(), qPrintable(falta));
    arrancar(m_dir->path(), x.Pantalla());
    QVERIFY(!x.EsperarVentana(u"Productos"_s, PlazoMs).isEmpty());
    QCOMPARE(x.Escanear(u"7864521000047"_s), QString()); // a price of type 2
    QVERIFY(!x.EsperarVentana(u"Dorvek"_s, PlazoMs).isEmpty());
    QCOMPARE(terminar(), 0);
}

// Loading a hive of one key with half a million values.
void TestTerminar::cargandoUnaColmenaGrande()
{
    QFile colmena(m_dir->filePath(u"config/veltoep/HKEY_CURRENT_USER.reg"_s));
    QVERIFY(QDir().mkpath(m_dir->filePath(u"config/veltoep"_s)));
    QVERIFY(colmena.open(QIODevice::WriteOnly));
    colmena.write(ColmenaGrande(16));
    colmena.close();
    arrancar(m_dir->path(), {});
    // Settings are read once Qt is up and the program hears the request; one
    // sent while Qt's libraries still load ends it as it ends any program.
    // On a loaded machine that may take longer than the wait below.
    QTRY_VERIFY_WITH_TIMEOUT(Atrapa(m_programa.processId(), SIGTERM), PlazoMs);
    QTest::qWait(50); // into the load
    QCOMPARE(terminar(), 0);
}

QTEST_GUILESS_MAIN(TestTerminar)
#include "tst_terminar.moc"
