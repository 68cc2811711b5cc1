// The promotions in the real program on its own Xvfb: the demo shop with
// PantallaEspera set, a picture in the folder beside the program; the
// picture appears when nobody scans, and a scan typed over it shows the
// article's price.
#include "ComparacionPixeles.h"
#include "ServidorX.h"

#include "gui/controls/CajaTexto.h"
#include "gui/screen/EtiquetaAjustable.h"
#include "gui/screen/frmProductos.h"

#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
// The demo shop's fideo tallarín 400 g and its price under es_EC.
constexpr auto CodigoArticulo = "7864521000047";
constexpr auto PrecioArticulo = "$0,85";
// Matched by exact equality with screen pixels, so the picture is filled evenly and saved as PNG,
// which loses no colour.
const QColor ColorOferta(200, 30, 160);
} // namespace

class TestPromocionesReal : public QObject
{
    Q_OBJECT

public:
    // Takes the environment main read before altering its own; the station starts from this copy,
    // not from the test process's variables.
    explicit TestPromocionesReal(QProcessEnvironment entorno) : m_entorno(std::move(entorno)) {}

private slots:
    void escaneoSobreLaPromocion();
    void cleanupTestCase();

private:
    QProcessEnvironment m_entorno;
    // Declared before the process, so destroyed after it: the folder is removed once QProcess has
    // let go of the program running from it.
    QTemporaryDir m_dir;
    QProcess m_estacion;
};

// QtTest calls this even when the test function stopped early at a failed check, so the station
// cannot outlive the run. It is asked to end, killed after five seconds, then waited for.
void TestPromocionesReal::cleanupTestCase()
{
    if (m_estacion.state() != QProcess::NotRunning) {
        m_estacion.terminate();
        if (!m_estacion.waitForFinished(5000))
            m_estacion.kill();
        m_estacion.waitForFinished(5000);
    }
}

void TestPromocionesReal::escaneoSobreLaPromocion()
{
    // The program in a folder of the test's own, with the shop beside it.
    const QString build = QStringLiteral(BUILD_DIR);
    for (const char *n : {"veltoep", "TiendaDemo.db", "Mensaje.txt"})
        QVERIFY(
            QFile::copy(build + u'/' + QLatin1StringView(n), m_dir.filePath(QLatin1StringView(n))));
    {
        // Edits the copied shop, leaving the build tree's database as it was. The block ends the
        // life of bd and of the query before removeDatabase, which warns about a connection still
        // in use otherwise.
        QSqlDatabase bd = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"tienda"_s);
        bd.setDatabaseName(m_dir.filePath(u"TiendaDemo.db"_s));
        QVERIFY(bd.open());
        QVERIFY(QSqlQuery(bd).exec(
            u"insert into Preferencias (Propiedad, Valor) values ('PantallaEspera', '1')"_s));
    }
    QSqlDatabase::removeDatabase(u"tienda"_s);
    QVERIFY(QDir(m_dir.path()).mkpath(u"promociones"_s));
    QImage oferta(300, 400, QImage::Format_RGB32); // taller than the area: bands beside it
    oferta.fill(ColorOferta);
    QVERIFY(oferta.save(m_dir.filePath(u"promociones/oferta.png"_s)));
    QVERIFY(QDir(m_dir.path()).mkpath(u"run"_s));
    QFile(m_dir.filePath(u"run"_s))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    ServidorX x;
    const QString fallo = x.Iniciar({1024, 768});
    QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
    QProcessEnvironment entorno = m_entorno;
    // Without this, and with xcb named below, the station could open on the desktop session of
    // whoever runs the test instead of on the server started here.
    entorno.remove(u"WAYLAND_DISPLAY"_s);
    entorno.insert(u"DISPLAY"_s, x.Pantalla());
    entorno.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    entorno.insert(u"LC_ALL"_s, u"es_EC.UTF-8"_s);
    entorno.insert(u"XDG_CONFIG_DIRS"_s, build + u"/demo-xdg/etc"_s);
    entorno.insert(u"XDG_CONFIG_HOME"_s, m_dir.filePath(u"config"_s));
    entorno.insert(u"XDG_RUNTIME_DIR"_s, m_dir.filePath(u"run"_s));
    m_estacion.setProcessEnvironment(entorno);
    m_estacion.start(m_dir.filePath(u"veltoep"_s), {});
    const QRect lugar = x.EsperarVentana(u"Productos"_s, 30000);
    QVERIFY2(!lugar.isEmpty(), m_estacion.readAllStandardError().constData());

    // The product area of the window's design, on the screen.
    frmProductos diseno;
    // Window coordinates moved to the screen: with the window at (112, 84), a box at (10, 20) is
    // looked for at (122, 104). The window diseno is never shown; it only lends geometry, colour
    // and, later, the drawn price.
    const QRect zona = diseno.lblProducto->geometry()
                           .united(diseno.txtPrecio->geometry())
                           .translated(lugar.topLeft());
    QString error;
    QImage pantalla;
    QDeadlineTimer plazo(20000);
    // Takes at least one capture. The comma expression in the condition pauses and yields true,
    // and is reached only while the colour is missing and time remains. On timeout the loop just
    // ends, and the comparisons after the save report the failure.
    do {
        pantalla = x.Capturar(&error);
        QVERIFY2(!pantalla.isNull(), qPrintable(error));
    } while (pantalla.pixelColor(zona.center()) != ColorOferta && !plazo.hasExpired() &&
             (QTest::qWait(100), true));
    pantalla.save(QDir::current().filePath(u"test_promocionesreal_espera.png"_s));
    QCOMPARE(pantalla.pixelColor(zona.center()), ColorOferta);
    // Two pixels inside the left edge at mid height lies in the side band; a picture stretched to
    // the area's width would show ColorOferta here.
    QCOMPARE(pantalla.pixelColor(QPoint(zona.left() + 2, zona.center().y())),
             diseno.ColorFondo()); // fitted whole, on the window's blue

    QVERIFY(x.Escanear(QString::fromLatin1(CodigoArticulo)).isEmpty());
    diseno.txtPrecio->setText(QString::fromLatin1(PrecioArticulo));
    // Three pixels are cut from each side, so a 200x50 box is judged on its inner 194x44 and its
    // border does not count.
    const QRect dentro =
        QRect(diseno.txtPrecio->mapTo(&diseno, QPoint(0, 0)), diseno.txtPrecio->size())
            .adjusted(3, 3, -3, -3);
    const QImage modelo = diseno.grab(dentro).toImage();
    // Reuses the deadline with fresh time, whatever the wait for the picture used up.
    plazo.setRemainingTime(15000);
    do {
        pantalla = x.Capturar(&error);
        QVERIFY2(!pantalla.isNull(), qPrintable(error));
        // An empty result means the price is drawn as in modelo; otherwise the text says what is
        // wrong, keeps the loop going and becomes the failure message.
        error =
            ComparacionPixeles::MuestraTexto(pantalla, modelo, dentro.translated(lugar.topLeft()),
                                             QString::fromLatin1(PrecioArticulo), Qt::black);
    } while (!error.isEmpty() && !plazo.hasExpired() && (QTest::qWait(50), true));
    pantalla.save(QDir::current().filePath(u"test_promocionesreal_articulo.png"_s));
    QVERIFY2(error.isEmpty(), qPrintable(u"txtPrecio: "_s + error));
}

int main(int argc, char **argv)
{
    const QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // Must come after the environment is copied and before QApplication exists: this process draws
    // its yardstick with Qt's default, while the station still gets the caller's value.
    qunsetenv("QT_MAX_CACHED_GLYPH_SIZE");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestPromocionesReal prueba(entorno);
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_promocionesreal.moc"
