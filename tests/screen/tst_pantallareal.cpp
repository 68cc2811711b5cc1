// The real program on a real display server, as a shop runs it: its own
// Xvfb, the demo shop's hives, scans typed through the X server as a
// keyboard-wedge scanner types them, and what the customer sees judged by
// the screen's pixels against the offscreen render of the same state.
#include "ComparacionPixeles.h"
#include "ServidorX.h"

#include "controls/CajaTexto.h"
#include "pricing/lookup/BusquedaProducto.h"
#include "screen/frmProductos.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{
// The demo shop's fideo tallarín 400 g and its price under es_EC; the
// disabled turrón de maní.
constexpr auto CodigoArticulo = "7864521000047";
constexpr auto PrecioArticulo = "$0,85";
constexpr auto CodigoNoEncontrado = "7864521000283";

// Same engine, same fonts: the pictures agree to the pixel but for the text
// cursor, which blinks and is left out.
constexpr int Tolerancia = 16;
constexpr qint64 DistintosAdmitidos = 20;
} // namespace

class TestPantallaReal : public QObject
{
    Q_OBJECT

public:
    explicit TestPantallaReal(QProcessEnvironment entorno) : m_entorno(std::move(entorno)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void arranque();
    void articulo();
    void reinicio();
    void noEncontrado();

private:
    QImage Ventana(QString *error);
    QString EsperarIgual(const QString &escena, int milisegundos, QImage *vista = nullptr);
    QString Guardar(const QString &escena, const QImage &vista);
    QRect Lugar(const QWidget *control) const;
    QString MuestraTexto(const QImage &vista, CajaTexto *caja, const QString &texto);

    QProcessEnvironment m_entorno;
    QTemporaryDir m_dir;
    ServidorX m_x;
    QProcess m_estacion;
    QRect m_lugar;
    QHash<QString, QImage> m_modelos;
    std::optional<frmProductos> m_diseno;
};

void TestPantallaReal::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(u"run"_s));
    QFile(m_dir.filePath(u"run"_s))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The offscreen renders of the states the station passes through.
    const QStringList escenas{u"pantalla_articulo"_s, u"pantalla_no_encontrado"_s,
                              u"pantalla_reiniciada"_s};
    QProcess render;
    QProcessEnvironment entornoRender = m_entorno;
    entornoRender.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    entornoRender.insert(u"XDG_RUNTIME_DIR"_s, m_dir.filePath(u"run"_s));
    render.setProcessEnvironment(entornoRender);
    render.start(QStringLiteral(RENDER), QStringList{m_dir.filePath(u"render"_s)} + escenas);
    QVERIFY2(render.waitForFinished(60000) && render.exitCode() == 0,
             render.readAllStandardError().constData());
    for (const QString &escena : escenas) {
        m_modelos[escena] = QImage(m_dir.filePath(u"render/"_s + escena + u".png"_s));
        QVERIFY2(!m_modelos[escena].isNull(), qPrintable(escena));
    }

    // Larger than the window, so the station's own centring is on trial too.
    const QString error = m_x.Iniciar({1024, 768});
    QVERIFY2(error.isEmpty(), qPrintable(u"no display server for the on-screen test: "_s + error));

    QProcessEnvironment entorno = m_entorno;
    entorno.remove(u"WAYLAND_DISPLAY"_s);
    entorno.insert(u"DISPLAY"_s, m_x.Pantalla());
    entorno.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    entorno.insert(u"LC_ALL"_s, u"es_EC.UTF-8"_s);
    entorno.insert(u"XDG_CONFIG_DIRS"_s, QStringLiteral(DEMO_XDG) + u"/etc"_s);
    entorno.insert(u"XDG_CONFIG_HOME"_s, m_dir.filePath(u"config"_s));
    entorno.insert(u"XDG_RUNTIME_DIR"_s, m_dir.filePath(u"run"_s));
    m_estacion.setProcessEnvironment(entorno);
    m_estacion.start(QStringLiteral(PROGRAMA), {});
    QVERIFY2(m_estacion.waitForStarted(), qPrintable(m_estacion.errorString()));
    m_lugar = m_x.EsperarVentana(u"Productos"_s, 30000);
    QVERIFY2(!m_lugar.isEmpty(), m_estacion.readAllStandardError().constData());

    // Where the boxes lie and how they write, from the window's own design.
    m_diseno.emplace();
}

void TestPantallaReal::cleanupTestCase()
{
    m_diseno.reset();
    if (m_estacion.state() != QProcess::NotRunning) {
        m_estacion.terminate();
        if (!m_estacion.waitForFinished(5000))
            m_estacion.kill();
        m_estacion.waitForFinished(5000);
    }
}

QRect TestPantallaReal::Lugar(const QWidget *control) const
{
    return QRect(control->mapTo(&*m_diseno, QPoint(0, 0)), control->size());
}

// Whether the box on the screen shows texto as the same box drawn here,
// offscreen, does. The yardstick is drawn inside the slot of the background
// picture, whose rim stays out.
QString TestPantallaReal::MuestraTexto(const QImage &vista, CajaTexto *caja, const QString &texto)
{
    if (vista.isNull())
        return u"no picture of the screen"_s;
    caja->setText(texto);
    const QRect dentro = Lugar(caja).adjusted(3, 3, -3, -3);
    const QImage modelo = m_diseno->grab(dentro).toImage();
    caja->setText({});
    return ComparacionPixeles::MuestraTexto(vista, modelo, dentro, texto, Qt::black);
}

QImage TestPantallaReal::Ventana(QString *error)
{
    const QImage pantalla = m_x.Capturar(error);
    return pantalla.isNull() ? pantalla : pantalla.copy(m_lugar);
}

QString TestPantallaReal::Guardar(const QString &escena, const QImage &vista)
{
    const QString carpeta = QDir::current().filePath(u"test_pantallareal.fallos"_s);
    QDir().mkpath(carpeta);
    vista.save(carpeta + u'/' + escena + u"_pantalla.png"_s);
    m_modelos.value(escena).save(carpeta + u'/' + escena + u"_render.png"_s);
    return carpeta;
}

// Polls the screen until the window looks as the render of escena, or the
// time is up; an empty answer means it did.
QString TestPantallaReal::EsperarIgual(const QString &escena, int milisegundos, QImage *vista)
{
    // The text cursor blinks at the start of the code box.
    const QRect codigo = Lugar(m_diseno->txtCodBar);
    const QList<QRect> mascara{QRect(codigo.topLeft(), QSize(10, codigo.height()))};
    QDeadlineTimer plazo(milisegundos);
    QImage ultima;
    qint64 distintos = -1;
    do {
        QString error;
        ultima = Ventana(&error);
        if (ultima.isNull())
            return error;
        distintos =
            ComparacionPixeles::Distintos(ultima, m_modelos.value(escena), mascara, Tolerancia);
        if (distintos <= DistintosAdmitidos)
            break;
        QTest::qWait(50);
    } while (!plazo.hasExpired());
    if (vista)
        *vista = ultima;
    if (distintos <= DistintosAdmitidos)
        return {};
    return u"the window differs from the render of %1 in %2 pixels (pictures in %3)"_s.arg(escena)
        .arg(distintos)
        .arg(Guardar(escena, ultima));
}

// The station's first screen is the empty one the reset leaves.
void TestPantallaReal::arranque()
{
    const QString error = EsperarIgual(u"pantalla_reiniciada"_s, 20000);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestPantallaReal::articulo()
{
    QString error = m_x.Escanear(QString::fromLatin1(CodigoArticulo));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QImage vista;
    const QString igual = EsperarIgual(u"pantalla_articulo"_s, 15000, &vista);
    // The price first: a render that draws no price matches a station that
    // draws none.
    error = MuestraTexto(vista, m_diseno->txtPrecio, QString::fromLatin1(PrecioArticulo));
    if (!error.isEmpty())
        Guardar(u"pantalla_articulo"_s, vista);
    QVERIFY2(error.isEmpty(), qPrintable(u"txtPrecio: "_s + error));
    QVERIFY2(igual.isEmpty(), qPrintable(igual));
}

// The one real wait of the suite: the station's reset runs on its own
// 7-second timer, which no test reaches inside the real program.
void TestPantallaReal::reinicio()
{
    const QString error = EsperarIgual(u"pantalla_reiniciada"_s, 20000);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestPantallaReal::noEncontrado()
{
    QString error = m_x.Escanear(QString::fromLatin1(CodigoNoEncontrado));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QImage vista;
    const QString igual = EsperarIgual(u"pantalla_no_encontrado"_s, 15000, &vista);
    error = MuestraTexto(vista, m_diseno->txtProducto, BusquedaProducto::NoEncontrado);
    QVERIFY2(error.isEmpty(), qPrintable(u"txtProducto: "_s + error));
    QVERIFY2(igual.isEmpty(), qPrintable(igual));
}

int main(int argc, char **argv)
{
    // The station and the render get the environment as the suite hands it;
    // the texts this test draws as its yardstick come from Qt's defaults.
    const QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    qunsetenv("QT_MAX_CACHED_GLYPH_SIZE");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestPantallaReal prueba(entorno);
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_pantallareal.moc"
