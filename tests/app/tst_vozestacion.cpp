// The real program and its voice program: started beside the station with
// nothing of the station's but one socket, apart from the station's signals,
// and started again when it ends.
#include "tests/app/CarpetasPrograma.h"
#include "tests/gui/screen/ServidorX.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{
constexpr int PlazoMs = 30000;

// The voice program among the children of `padre`; -1 when there is none.
pid_t Voz(qint64 padre)
{
    QFile hijos(u"/proc/%1/task/%1/children"_s.arg(padre));
    if (!hijos.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &pid : hijos.readAll().split(' ')) {
        QFile nombre(u"/proc/%1/comm"_s.arg(QString::fromLatin1(pid)));
        if (nombre.open(QIODevice::ReadOnly) && nombre.readAll().trimmed() == "veltoep-voz")
            return pid.toInt();
    }
    return -1;
}

// The first look at the voice program that `bien` accepts, or the last
// look when the time is up. QTRY_* would look again after a success, and
// a later look may differ (a voice just started, or one started again).
template <typename Mirada, typename Criterio>
auto PrimeraMirada(Mirada mirar, Criterio bien) -> decltype(mirar())
{
    QDeadlineTimer plazo(PlazoMs);
    auto visto = mirar();
    while (!bien(visto) && !plazo.hasExpired()) {
        QTest::qWait(20);
        visto = mirar();
    }
    return visto;
}

pid_t EsperarVoz(qint64 padre)
{
    return PrimeraMirada([padre] { return Voz(padre); }, [](pid_t pid) { return pid > 0; });
}

// Running: there, and not a zombie waiting for a parent to reap it.
bool Vivo(pid_t pid)
{
    QFile estado(u"/proc/%1/stat"_s.arg(pid));
    if (!estado.open(QIODevice::ReadOnly))
        return false;
    const QByteArray linea = estado.readAll();
    return !linea.mid(linea.lastIndexOf(')') + 2).startsWith('Z');
}

// What each open descriptor of the process points at, by number.
QMap<int, QString> Descriptores(qint64 pid)
{
    QMap<int, QString> abiertos;
    const QString carpeta = u"/proc/%1/fd"_s.arg(pid);
    for (const QString &fd :
         QDir(carpeta).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char destino[4096];
        const ssize_t n =
            ::readlink(QFile::encodeName(carpeta + u'/' + fd).constData(), destino, sizeof destino);
        abiertos.insert(fd.toInt(), n > 0 ? QString::fromLocal8Bit(destino, n) : QString());
    }
    return abiertos;
}
} // namespace

class TestVozEstacion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void soloSuSocket();
    void terminarLaVozNoTerminaLaEstacion();
    void matadaVuelve();
    void terminaConLaEstacion();
    void calladaSinVoz();

private:
    std::optional<QTemporaryDir> m_dir;
    ServidorX m_x;
    QProcess m_estacion;
    QString m_tienda;
};

void TestVozEstacion::initTestCase()
{
    m_dir.emplace();
    QVERIFY(CarpetasPrograma::Preparar(m_dir->path()));
    m_tienda = m_dir->filePath(u"tienda.db"_s);
    QVERIFY(QFile::copy(QStringLiteral(DEMO_BD), m_tienda));
    QFile(m_tienda).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    CarpetasPrograma::EscribirMaquina(
        m_dir->path(), u"\"Provider\"=\"SQLite\"\n\"DataBase\"=\"%1\""_s.arg(m_tienda));
    const QString falta = m_x.Iniciar(QSize(1024, 768));
    QVERIFY2(falta.isEmpty(), qPrintable(falta));
    QProcessEnvironment entorno = CarpetasPrograma::Entorno(m_dir->path());
    entorno.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    entorno.insert(u"DISPLAY"_s, m_x.Pantalla());
    m_estacion.setProcessEnvironment(entorno);
    m_estacion.start(QStringLiteral(PROGRAMA), {});
    QVERIFY(m_estacion.waitForStarted());
    QVERIFY(!m_x.EsperarVentana(u"Productos"_s, PlazoMs).isEmpty());
}

void TestVozEstacion::cleanupTestCase()
{
    if (m_estacion.state() != QProcess::NotRunning) {
        m_estacion.kill();
        m_estacion.waitForFinished();
    }
}

// The station holds its display's socket, the shop's database and the
// running-copy lock; the voice none of them.
void TestVozEstacion::soloSuSocket()
{
    // Waited for, so this does not rest on start-up starting it before the window.
    const pid_t voz = EsperarVoz(m_estacion.processId());
    QVERIFY2(voz > 0, "no voice program beside the station");
    const QList<QString> propios = Descriptores(m_estacion.processId()).values();
    QVERIFY(propios.contains(m_tienda));
    QVERIFY(propios.contains(m_dir->filePath(u"run/veltoep.lock"_s)));
    // A voice just started may hold a file of its own a moment (eSpeak NG
    // reading its data); one of the station's would stay. One look is
    // judged whole: a second one may catch the voice with such a file open.
    const QMap<int, QString> suyos = PrimeraMirada([voz] { return Descriptores(voz); },
                                                   [](const QMap<int, QString> &d) {
                                                       return d.keys() == QList<int>{0, 1, 2, 3};
                                                   });
    QCOMPARE(suyos.keys(), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(suyos.value(0), u"/dev/null"_s);
    QCOMPARE(suyos.value(1), u"/dev/null"_s);
    QVERIFY2(suyos.value(3).startsWith(u"socket:"_s), qPrintable(suyos.value(3)));
    QCOMPARE(::getpgid(voz), voz); // a process group of its own
}

void TestVozEstacion::terminarLaVozNoTerminaLaEstacion()
{
    const pid_t voz = EsperarVoz(m_estacion.processId());
    QVERIFY(voz > 0);
    QCOMPARE(::kill(voz, SIGTERM), 0);
    QTRY_VERIFY_WITH_TIMEOUT(Voz(m_estacion.processId()) != voz, PlazoMs);
    QVERIFY(!m_estacion.waitForFinished(1000));
    QCOMPARE(m_estacion.state(), QProcess::Running);
}

void TestVozEstacion::matadaVuelve()
{
    // Started again each time, later each time, without end.
    for (int vez = 0; vez < 2; ++vez) {
        const pid_t voz = EsperarVoz(m_estacion.processId());
        QVERIFY(voz > 0);
        QCOMPARE(::kill(voz, SIGKILL), 0);
        // One look per try: the killed voice, seen once more before the
        // station reaps it, must not pass for the one started again.
        const pid_t nueva = PrimeraMirada([this] { return Voz(m_estacion.processId()); },
                                          [voz](pid_t pid) { return pid > 0 && pid != voz; });
        QVERIFY2(nueva > 0 && nueva != voz, "the voice was not started again");
    }
    QCOMPARE(m_estacion.state(), QProcess::Running);
}

void TestVozEstacion::terminaConLaEstacion()
{
    const pid_t voz = EsperarVoz(m_estacion.processId());
    QVERIFY(voz > 0);
    m_estacion.kill(); // no chance to tidy up
    QVERIFY(m_estacion.waitForFinished(PlazoMs));
    QTRY_VERIFY_WITH_TIMEOUT(!Vivo(voz), PlazoMs);
}

// A shop that does not have its lookups said aloud: the station starts no
// voice program (the window would have started it before it showed).
void TestVozEstacion::calladaSinVoz()
{
    cleanupTestCase(); // one station at a time
    QProcess sqlite;
    sqlite.start(
        u"sqlite3"_s,
        {m_tienda, u"UPDATE Preferencias SET Valor = '0' WHERE Propiedad = 'HablarPrecio'"_s});
    QVERIFY(sqlite.waitForFinished(PlazoMs));
    QCOMPARE(sqlite.exitCode(), 0);
    QProcess estacion;
    estacion.setProcessEnvironment(m_estacion.processEnvironment());
    estacion.start(QStringLiteral(PROGRAMA), {});
    QVERIFY(estacion.waitForStarted());
    QVERIFY(!m_x.EsperarVentana(u"Productos"_s, PlazoMs).isEmpty());
    QCOMPARE(Voz(estacion.processId()), -1);
    estacion.kill();
    QVERIFY(estacion.waitForFinished(PlazoMs));
}

QTEST_GUILESS_MAIN(TestVozEstacion)
#include "tst_vozestacion.moc"
