// The window filling a 1920 x 1080 screen: the real program on its own Xvfb,
// the demo shop, a scan typed through the X server, and the price box judged
// against the same box drawn here by Qt at the same scale.
#include "ComparacionPixeles.h"
#include "ServidorX.h"

#include "gui/controls/CajaTexto.h"
#include "gui/screen/LlenarPantalla.h"
#include "gui/screen/frmProductos.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{
// The demo shop's fideo tallarín 400 g and its price under es_EC.
constexpr auto CodigoArticulo = "7864521000047";
constexpr auto PrecioArticulo = "$0,85";
// 1080 / 600: the height binds, 240 pixels are left on each side.
constexpr qreal Escala = 1.8;
const QSize Pantalla(1920, 1080);

QRect Fisico(const QRect &r)
{
    return QRect(qRound(r.x() * Escala), qRound(r.y() * Escala), qRound(r.width() * Escala),
                 qRound(r.height() * Escala));
}
} // namespace

class TestLlenarPantalla : public QObject
{
    Q_OBJECT

public:
    explicit TestLlenarPantalla(QProcessEnvironment entorno) : m_entorno(std::move(entorno)) {}

private slots:
    void escala_data();
    void escala();
    void pantallaCompleta();
    void cleanupTestCase();

private:
    QProcessEnvironment m_entorno;
    QTemporaryDir m_dir;
    QProcess m_estacion;
};

void TestLlenarPantalla::escala_data()
{
    QTest::addColumn<QSize>("pantalla");
    QTest::addColumn<qreal>("escala");
    QTest::newRow("design size") << QSize(800, 600) << 1.0;
    QTest::newRow("full HD: the height binds") << QSize(1920, 1080) << 1.8;
    QTest::newRow("HD") << QSize(1280, 720) << 1.2;
    QTest::newRow("4:3") << QSize(1024, 768) << 1.28;
    QTest::newRow("portrait: the width binds") << QSize(1080, 1920) << 1.35;
    QTest::newRow("smaller: shrinks") << QSize(640, 480) << 0.8;
    QTest::newRow("no screen") << QSize() << 1.0;
}

void TestLlenarPantalla::escala()
{
    QFETCH(QSize, pantalla);
    QFETCH(qreal, escala);
    QCOMPARE(LlenarPantalla::Escala(pantalla), escala);
}

void TestLlenarPantalla::cleanupTestCase()
{
    if (m_estacion.state() != QProcess::NotRunning) {
        m_estacion.terminate();
        if (!m_estacion.waitForFinished(5000))
            m_estacion.kill();
        m_estacion.waitForFinished(5000);
    }
}

void TestLlenarPantalla::pantallaCompleta()
{
    ServidorX x;
    const QString fallo = x.Iniciar(Pantalla);
    QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
    QVERIFY(QDir(m_dir.path()).mkpath(u"run"_s));
    QFile(m_dir.filePath(u"run"_s))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment entorno = m_entorno;
    entorno.remove(u"WAYLAND_DISPLAY"_s);
    entorno.remove(u"QT_SCALE_FACTOR"_s);
    entorno.insert(u"DISPLAY"_s, x.Pantalla());
    entorno.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    entorno.insert(u"LC_ALL"_s, u"es_EC.UTF-8"_s);
    entorno.insert(u"VELTOEP_LLENAR_PANTALLA"_s, u"1"_s);
    entorno.insert(u"XDG_CONFIG_DIRS"_s, QStringLiteral(DEMO_XDG) + u"/etc"_s);
    entorno.insert(u"XDG_CONFIG_HOME"_s, m_dir.filePath(u"config"_s));
    entorno.insert(u"XDG_RUNTIME_DIR"_s, m_dir.filePath(u"run"_s));
    m_estacion.setProcessEnvironment(entorno);
    m_estacion.start(QStringLiteral(PROGRAMA), {});
    const QRect lugar = x.EsperarVentana(u"Productos"_s, 30000);
    QVERIFY2(!lugar.isEmpty(), m_estacion.readAllStandardError().constData());
    // The whole window at the largest size the screen holds, centred (a
    // place in whole logical pixels lands within a pixel of 240).
    QCOMPARE(lugar.size(), frmProductos::TamanoDiseno * Escala);
    QCOMPARE(lugar.y(), 0);
    QVERIFY2(qAbs(lugar.x() - 240) <= 1, qPrintable(QString::number(lugar.x())));

    // The yardstick: the price box drawn here by Qt at the same scale, and
    // at the design's, for the ink's height.
    frmProductos diseno;
    const QRect dentro =
        QRect(diseno.txtPrecio->mapTo(&diseno, QPoint(0, 0)), diseno.txtPrecio->size())
            .adjusted(3, 3, -3, -3);
    diseno.txtPrecio->setText(QString::fromLatin1(PrecioArticulo));
    // Drawn whole and cut after: a grab of the box alone would start at a
    // fraction of a pixel and place the glyphs apart from the window's own.
    const QImage modelo = diseno.grab().toImage().copy(Fisico(dentro));
    QImage pequeno(dentro.size(), QImage::Format_RGB32);
    diseno.render(&pequeno, QPoint(), QRegion(dentro));
    const QRect caja = Fisico(dentro).translated(lugar.topLeft());

    // Typed once the window is painted, as a customer would.
    QString error;
    QImage pantalla;
    QDeadlineTimer plazo(30000);
    do {
        pantalla = x.Capturar(&error);
        QVERIFY2(!pantalla.isNull(), qPrintable(error));
    } while (pantalla.pixel(caja.center()) != qRgb(255, 255, 255) && !plazo.hasExpired() &&
             (QTest::qWait(100), true));
    QVERIFY(x.Escanear(QString::fromLatin1(CodigoArticulo)).isEmpty());
    plazo.setRemainingTime(15000);
    do {
        pantalla = x.Capturar(&error);
        QVERIFY2(!pantalla.isNull(), qPrintable(error));
        error = ComparacionPixeles::MuestraTexto(pantalla, modelo, caja,
                                                 QString::fromLatin1(PrecioArticulo), Qt::black);
    } while (!error.isEmpty() && !plazo.hasExpired() && (QTest::qWait(100), true));
    pantalla.save(QDir::current().filePath(u"test_llenarpantalla.png"_s));
    QVERIFY2(error.isEmpty(), qPrintable(u"txtPrecio: "_s + error));

    const QRgb blanco = qRgb(255, 255, 255);
    const int alto = ComparacionPixeles::Tinta(pantalla.copy(caja), blanco).height();
    const int altoDiseno = ComparacionPixeles::Tinta(pequeno, blanco).height();
    qInfo() << "price ink" << alto << "px tall, at the design's size" << altoDiseno;
    QVERIFY(qAbs(alto - Escala * altoDiseno) <= 2);
}

int main(int argc, char **argv)
{
    // The program gets the environment as the suite hands it; the yardstick
    // is drawn here at the scale the program should pick.
    const QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    qunsetenv("QT_MAX_CACHED_GLYPH_SIZE");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Escala));
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestLlenarPantalla prueba(entorno);
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_llenarpantalla.moc"
