// The real program on a Wayland compositor of the test's own, a headless
// kiosk compositor (cage, software rendering), judged by the picture the
// compositor hands a screenshot client (grim) against the offscreen render
// of the same state. cage refuses to run as root, so under root the
// compositor and its clients run as the unprivileged user "nobody", with the
// program and the demo shop copied where that user can read them.
#include "ComparacionPixeles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{
constexpr uid_t Nadie = 65534;

bool Copiar(const QString &de, const QString &a)
{
    QFile::remove(a);
    return QFile::copy(de, a);
}
} // namespace

class TestPantallaWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void arranque();

private:
    QStringList Como(const QString &programa, const QStringList &argumentos) const;
    QImage Capturar(QString *error);

    QTemporaryDir m_dir;
    QString m_raiz;
    QProcess m_cage;
    QImage m_modelo;
};

// Under root, the command as "nobody"; otherwise as it is.
QStringList TestPantallaWayland::Como(const QString &programa, const QStringList &argumentos) const
{
    QStringList orden;
    if (geteuid() == 0)
        orden << u"setpriv"_s << u"--reuid=%1"_s.arg(Nadie) << u"--regid=%1"_s.arg(Nadie)
              << u"--clear-groups"_s;
    orden << u"env"_s << u"XDG_RUNTIME_DIR=%1/run"_s.arg(m_raiz)
          << u"VELTOEP_CARPETA_CERROJO=%1/run"_s.arg(m_raiz) << u"HOME=%1"_s.arg(m_raiz)
          << u"PATH=/usr/bin:/bin"_s << programa;
    return orden + argumentos;
}

void TestPantallaWayland::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_raiz = m_dir.path();
    const QDir raiz(m_raiz);
    for (const QString &carpeta : {u"run"_s, u"config"_s, u"programa"_s, u"etc/veltoep"_s})
        QVERIFY(raiz.mkpath(carpeta));
    const QString build = QStringLiteral(BUILD_DIR);
    QVERIFY(Copiar(QStringLiteral(PROGRAMA), raiz.filePath(u"programa/veltoep"_s)));
    QVERIFY(Copiar(build + u"/TiendaDemo.db"_s, raiz.filePath(u"programa/TiendaDemo.db"_s)));
    QVERIFY(Copiar(build + u"/Mensaje.txt"_s, raiz.filePath(u"programa/Mensaje.txt"_s)));
    QVERIFY(Copiar(build + u"/demo-xdg/etc/veltoep/HKEY_LOCAL_MACHINE.reg"_s,
                   raiz.filePath(u"etc/veltoep/HKEY_LOCAL_MACHINE.reg"_s)));
    QFile(raiz.filePath(u"run"_s))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (geteuid() == 0) {
        QProcess chown;
        chown.start(u"chown"_s, {u"-R"_s, u"%1:%1"_s.arg(Nadie), m_raiz});
        QVERIFY(chown.waitForFinished() && chown.exitCode() == 0);
    }

    QProcess render;
    QProcessEnvironment entornoRender = QProcessEnvironment::systemEnvironment();
    entornoRender.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    render.setProcessEnvironment(entornoRender);
    render.start(QStringLiteral(RENDER), {raiz.filePath(u"render"_s), u"pantalla_reiniciada"_s});
    QVERIFY2(render.waitForFinished(60000) && render.exitCode() == 0,
             render.readAllStandardError().constData());
    m_modelo = QImage(raiz.filePath(u"render/pantalla_reiniciada.png"_s));
    QVERIFY(!m_modelo.isNull());

    // The compositor's own log repeats itself at every frame.
    m_cage.setStandardOutputFile(QProcess::nullDevice());
    m_cage.setStandardErrorFile(raiz.filePath(u"cage.log"_s));
    const QStringList orden =
        Como(u"env"_s,
             {u"WLR_BACKENDS=headless"_s, u"WLR_RENDERER=pixman"_s, u"WLR_LIBINPUT_NO_DEVICES=1"_s,
              u"cage"_s, u"--"_s, u"env"_s, u"QT_QPA_PLATFORM=wayland"_s, u"LC_ALL=es_EC.UTF-8"_s,
              u"XDG_CONFIG_DIRS=%1/etc"_s.arg(m_raiz), u"XDG_CONFIG_HOME=%1/config"_s.arg(m_raiz),
              raiz.filePath(u"programa/veltoep"_s)});
    m_cage.start(orden.first(), orden.mid(1));
    QVERIFY2(m_cage.waitForStarted(),
             qPrintable(u"the Wayland compositor cannot start: "_s + m_cage.errorString()));
}

void TestPantallaWayland::cleanupTestCase()
{
    if (m_cage.state() == QProcess::NotRunning)
        return;
    m_cage.terminate();
    if (!m_cage.waitForFinished(5000))
        m_cage.kill();
    m_cage.waitForFinished(5000);
}

QImage TestPantallaWayland::Capturar(QString *error)
{
    QProcess grim;
    const QStringList orden = Como(u"env"_s, {u"WAYLAND_DISPLAY=wayland-0"_s, u"grim"_s, u"-"_s});
    grim.start(orden.first(), orden.mid(1));
    if (!grim.waitForFinished(20000) || grim.exitCode() != 0) {
        *error = u"grim: "_s + grim.errorString() + u' ' +
                 QString::fromLocal8Bit(grim.readAllStandardError()).trimmed();
        return {};
    }
    return QImage::fromData(grim.readAllStandardOutput(), "PNG");
}

// The station's first screen, the one the reset leaves, at the top left of
// the compositor's output. Scans cannot be typed here: Debian's cage offers
// no virtual keyboard, and its headless output has no input device.
void TestPantallaWayland::arranque()
{
    const QList<QRect> cursor{QRect(48, 155, 10, 26)};
    QDeadlineTimer plazo(30000);
    QString error;
    qint64 distintos = -1;
    QImage vista;
    do {
        if (m_cage.state() == QProcess::NotRunning)
            break;
        const QImage pantalla = Capturar(&error);
        if (!pantalla.isNull()) {
            error.clear();
            vista = pantalla.copy(QRect(QPoint(0, 0), m_modelo.size()));
            distintos = ComparacionPixeles::Distintos(vista, m_modelo, cursor, 16);
            if (distintos <= 20)
                return;
        }
        QTest::qWait(100);
    } while (!plazo.hasExpired());
    // Beside the test's program, in the build tree, whatever folder it runs from.
    const QString captura =
        QDir(QCoreApplication::applicationDirPath()).filePath(u"test_pantallawayland.png"_s);
    if (!vista.isNull())
        vista.save(captura);
    QFile registro(QDir(m_raiz).filePath(u"cage.log"_s));
    registro.open(QIODevice::ReadOnly);
    QFAIL(qPrintable(u"the station on Wayland does not show the render's picture (%1 pixels "
                     "differ; %2; the screen: %3); the compositor said: %4"_s.arg(distintos)
                         .arg(error, captura, QString::fromLocal8Bit(registro.read(2000)))));
}

QTEST_GUILESS_MAIN(TestPantallaWayland)
#include "tst_pantallawayland.moc"
