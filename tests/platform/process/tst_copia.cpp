#include "platform/process/CopiaEnEjecucion.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

class TestCopia : public QObject
{
    Q_OBJECT

private slots:
    void copiaMatadaNoBloquea();
    void laCopiaQueLoTieneLoConserva();
    void otraSesion();
    void carpetaDelEquipo();
    void otroUsuario_data();
    void otroUsuario();

private:
    // Starts the helper with `orden` before it (another user) and `entorno`.
    static void
    arrancar(QProcess &ayudante, const QByteArray &esperado,
             const QProcessEnvironment &entorno = QProcessEnvironment::systemEnvironment(),
             const QStringList &argumentos = {}, const QStringList &orden = {});
};

namespace
{
// The user that is not root: the kiosk's system user next to a desktop user.
constexpr int Nadie = 65534;

QStringList ComoNadie()
{
    return {u"setpriv"_s, u"--reuid=%1"_s.arg(Nadie), u"--regid=%1"_s.arg(Nadie),
            u"--clear-groups"_s};
}

// Another user's session: a runtime folder of its own, no folder for the lock.
QProcessEnvironment OtraSesion(const QString &ejecucion)
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(u"XDG_RUNTIME_DIR"_s, ejecucion);
    entorno.remove(u"VELTOEP_CARPETA_CERROJO"_s);
    return entorno;
}

// Where the lock of `programa` lives when no folder is given.
QString ArchivoDelEquipo(const QString &programa)
{
    for (const QString &carpeta : {u"/run/lock"_s, u"/var/lock"_s, u"/tmp"_s})
        if (QFileInfo::exists(carpeta + u'/' + programa + u".lock"_s))
            return QFileInfo(carpeta + u'/' + programa + u".lock"_s).canonicalFilePath();
    return {};
}
} // namespace

void TestCopia::arrancar(QProcess &ayudante, const QByteArray &esperado,
                         const QProcessEnvironment &entorno, const QStringList &argumentos,
                         const QStringList &orden)
{
    ayudante.setProcessEnvironment(entorno);
    const QStringList linea =
        orden + QStringList{QStringLiteral(AYUDANTE), u"cerrojo"_s} + argumentos;
    ayudante.start(linea.first(), linea.mid(1));
    QVERIFY(ayudante.waitForStarted());
    QVERIFY(ayudante.waitForReadyRead(30000));
    QCOMPARE(ayudante.readLine().trimmed(), esperado);
}

void TestCopia::copiaMatadaNoBloquea()
{
    QProcess primera;
    arrancar(primera, "listo");
    QVERIFY(OtraCopiaEnEjecucion());
    QVERIFY(!OtraCopiaEnEjecucion("otro-programa"));

    // Killed without a chance to clean up: the next copy starts all the same.
    primera.kill();
    QVERIFY(primera.waitForFinished(30000));
    QProcess segunda;
    arrancar(segunda, "listo");
    segunda.closeWriteChannel();
    QVERIFY(segunda.waitForFinished(30000));
}

void TestCopia::laCopiaQueLoTieneLoConserva()
{
    QVERIFY(!OtraCopiaEnEjecucion());
    QVERIFY(!OtraCopiaEnEjecucion()); // asked again: still ours
    QProcess segunda;
    arrancar(segunda, "ocupado");
    segunda.closeWriteChannel();
    QVERIFY(segunda.waitForFinished(30000));
}

// A copy in another session (its own runtime folder) is still on this
// workstation.
void TestCopia::otraSesion()
{
    QTemporaryDir ejecucion;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(u"XDG_RUNTIME_DIR"_s, ejecucion.path());
    QProcess segunda;
    arrancar(segunda, "ocupado", entorno); // this process holds it since the case before
}

// Without a folder given, the lock lies where every session finds it, in
// none of the users' runtime folders.
void TestCopia::carpetaDelEquipo()
{
    const QString programa = u"velto-prueba-%1"_s.arg(::getpid());
    QTemporaryDir una, otra;
    QProcess primera, segunda;
    arrancar(primera, "listo", OtraSesion(una.path()), {programa});
    arrancar(segunda, "ocupado", OtraSesion(otra.path()), {programa});
    const QString archivo = ArchivoDelEquipo(programa);
    QVERIFY2(!archivo.isEmpty(), "no lock in /run/lock, /var/lock or /tmp");
    QVERIFY(QDir(una.path()).isEmpty() && QDir(otra.path()).isEmpty());
    primera.kill();
    QVERIFY(primera.waitForFinished(30000));
    QFile::remove(archivo);
}

void TestCopia::otroUsuario_data()
{
    QTest::addColumn<bool>("nadiePrimero");
    QTest::newRow("el usuario del sistema primero") << true;
    QTest::newRow("root primero") << false;
}

// Two users, the first with a umask that lets no one else read what it
// makes: the second is turned away all the same.
void TestCopia::otroUsuario()
{
    if (::geteuid() != 0)
        QSKIP("needs root to run the helper as another user");
    QFETCH(bool, nadiePrimero);
    const QString programa = u"velto-usuarios-%1"_s.arg(::getpid());
    QTemporaryDir una, otra;
    QProcess primera, segunda;
    QStringList umask{u"sh"_s, u"-c"_s, u"umask 077; exec \"$0\" \"$@\""_s};
    const QStringList orden = nadiePrimero ? ComoNadie() + umask : umask;
    arrancar(primera, "listo", OtraSesion(una.path()), {programa}, orden);
    arrancar(segunda, "ocupado", OtraSesion(otra.path()), {programa},
             nadiePrimero ? QStringList() : ComoNadie());
    primera.kill();
    QVERIFY(primera.waitForFinished(30000));
    QFile::remove(ArchivoDelEquipo(programa));
}

QTEST_GUILESS_MAIN(TestCopia)
#include "tst_copia.moc"
