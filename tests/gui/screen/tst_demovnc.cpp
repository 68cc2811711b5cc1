// The demo on a machine without a display: the script serves the station
// through Qt's VNC platform, and a VNC viewer of the test's own reaches it,
// types a scan and reads the price from the screen it is sent.
#include "ClienteVnc.h"
#include "ComparacionPixeles.h"

#include "gui/controls/CajaTexto.h"
#include "gui/screen/frmProductos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{
// The demo shop's fideo tallarín 400 g and its price under es_EC.
constexpr auto CodigoArticulo = "7864521000047";
constexpr auto PrecioArticulo = "$0,85";

bool Copiar(const QString &de, const QString &a)
{
    if (QFileInfo(de).isDir()) {
        QDir().mkpath(a);
        for (const QString &n : QDir(de).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (!Copiar(de + u'/' + n, a + u'/' + n))
                return false;
        return true;
    }
    return QFile::copy(de, a);
}

quint16 PuertoLibre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}
} // namespace

class TestDemoVnc : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void escaneoPorVnc();

private:
    QString Precio(const QImage &pantalla);

    QTemporaryDir m_dir;
    QProcess m_demo;
    quint16 m_puerto = 0;
    std::optional<frmProductos> m_diseno;
};

void TestDemoVnc::initTestCase()
{
    // A build folder of the test's own: the program, its shop and the demo's
    // hives, so its lock and its user hive meet no other test's.
    QVERIFY(m_dir.isValid());
    const QString build = QStringLiteral(BUILD_DIR);
    for (const char *n : {"veltoep", "TiendaDemo.db", "Mensaje.txt", "demo-xdg/etc"})
        QVERIFY2(Copiar(build + u'/' + QLatin1StringView(n), m_dir.filePath(QLatin1StringView(n))),
                 n);
    m_puerto = PuertoLibre();
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const auto *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        entorno.remove(QString::fromLatin1(v));
    entorno.insert(u"BUILD_DIR"_s, m_dir.path());
    entorno.insert(u"VELTOEP_VNC_PUERTO"_s, QString::number(m_puerto));
    m_demo.setProcessEnvironment(entorno);
    m_demo.start(QStringLiteral(DEMO_SCRIPT), {});
    QVERIFY2(m_demo.waitForStarted(), qPrintable(m_demo.errorString()));
    m_diseno.emplace();
}

void TestDemoVnc::cleanupTestCase()
{
    m_diseno.reset();
    if (m_demo.state() != QProcess::NotRunning) {
        m_demo.terminate();
        if (!m_demo.waitForFinished(5000))
            m_demo.kill();
        m_demo.waitForFinished(5000);
    }
}

// Whether the price box of the screen shows the article's price as the same
// box drawn here, offscreen, does.
QString TestDemoVnc::Precio(const QImage &pantalla)
{
    CajaTexto *caja = m_diseno->txtPrecio;
    caja->setText(QString::fromLatin1(PrecioArticulo));
    const QRect dentro =
        QRect(caja->mapTo(&*m_diseno, QPoint(0, 0)), caja->size()).adjusted(3, 3, -3, -3);
    const QImage modelo = m_diseno->grab(dentro).toImage();
    caja->setText({});
    return ComparacionPixeles::MuestraTexto(pantalla, modelo, dentro,
                                            QString::fromLatin1(PrecioArticulo), Qt::black);
}

void TestDemoVnc::escaneoPorVnc()
{
    ClienteVnc visor;
    QString error = visor.Conectar(m_puerto, 30000);
    QVERIFY2(error.isEmpty(), qPrintable(error + u' ' + QString::fromUtf8(m_demo.readAll())));
    // The address to connect a viewer to, as the script tells it.
    QString aviso;
    const QString direccion = u"localhost:%1"_s.arg(m_puerto);
    QTRY_VERIFY2(
        (aviso += QString::fromUtf8(m_demo.readAllStandardError()), aviso.contains(direccion)),
        qPrintable(aviso));
    QCOMPARE(visor.Tamano(), QSize(800, 600)); // the window, the whole screen

    // Typed once the window is up: its empty price box is painted.
    const QRect precio(m_diseno->txtPrecio->mapTo(&*m_diseno, QPoint(0, 0)),
                       m_diseno->txtPrecio->size());
    const QImage vacia = m_diseno->grab(precio).toImage();
    QImage pantalla;
    QDeadlineTimer plazo(30000);
    do {
        pantalla = visor.Capturar(&error);
        QVERIFY2(!pantalla.isNull(), qPrintable(error));
    } while (ComparacionPixeles::Distintos(pantalla.copy(precio), vacia, {}, 16) > 0 &&
             !plazo.hasExpired() && (QTest::qWait(100), true));
    QVERIFY(visor.Escanear(QString::fromLatin1(CodigoArticulo)).isEmpty());
    plazo.setRemainingTime(15000);
    do {
        pantalla = visor.Capturar(&error);
        QVERIFY2(!pantalla.isNull(), qPrintable(error));
        error = Precio(pantalla);
    } while (!error.isEmpty() && !plazo.hasExpired() && (QTest::qWait(100), true));
    pantalla.save(QDir::current().filePath(u"test_demovnc_articulo.png"_s));
    qInfo().noquote() << QString::fromUtf8(m_demo.readAllStandardError());
    QVERIFY2(error.isEmpty(), qPrintable(u"txtPrecio: "_s + error));
}

int main(int argc, char **argv)
{
    qunsetenv("QT_MAX_CACHED_GLYPH_SIZE");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestDemoVnc prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_demovnc.moc"
