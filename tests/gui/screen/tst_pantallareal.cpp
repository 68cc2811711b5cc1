// The real program on a real display server, as a shop runs it: its own
// Xvfb, the demo shop's hives, scans typed through the X server as a
// keyboard-wedge scanner types them, and what the customer sees judged by
// the screen's pixels, for every row of the table of expected screens, under
// each of its locales: the whole window against the render of the row's
// texts, and its price box against a yardstick of the expected price.
#include "ComparacionPixeles.h"
#include "EntornoDemo.h"
#include "JuezPantalla.h"
#include "ServidorX.h"

#include "demo/render/TablaPantallas.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{
// The screen the reset leaves, drawn from the demo shop by the render.
constexpr auto Reiniciada = "pantalla_reiniciada";
constexpr int PlazoArranque = 30000, PlazoEscaneo = 15000;
// Once the lookup has emptied the code box, the boxes it wrote are drawn with
// it; a picture that still differs two seconds later is what the customer sees.
constexpr int PlazoJuicio = 2000;
} // namespace

class TestPantallaReal : public QObject
{
    Q_OBJECT

public:
    explicit TestPantallaReal(QProcessEnvironment entorno) : m_entorno(std::move(entorno)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void escaneos_data();
    void escaneos();
    void reinicio();

private:
    QString Arrancar(const QString &localidad);
    void Parar();
    QImage Ventana(QString *error);
    QString EsperarIgual(const QString &escena, int milisegundos, QImage *vista = nullptr);
    QString EsperarCodigo(const QString &escena, bool escrito);
    QString Guardar(const QString &escena, const QImage &vista);

    QProcessEnvironment m_entorno;
    QTemporaryDir m_dir;
    ServidorX m_x;
    QProcess m_estacion;
    QString m_localidad; // of the running station
    QRect m_lugar;
    QHash<QString, QImage> m_modelos;
    QList<FilaPantalla> m_filas;
    std::optional<JuezPantalla> m_juez;
};

void TestPantallaReal::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(u"run"_s));
    QFile(m_dir.filePath(u"run"_s))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QString error;
    m_filas = LeerTablaPantallas(QStringLiteral(TABLA), QString(), &error);
    QVERIFY2(!m_filas.isEmpty(), qPrintable(error));

    // The offscreen renders: every row of the table, and the reset screen.
    QProcessEnvironment entornoRender = m_entorno;
    entornoRender.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    entornoRender.insert(u"XDG_RUNTIME_DIR"_s, m_dir.filePath(u"run"_s));
    const QString carpeta = m_dir.filePath(u"render"_s);
    for (const QStringList &argumentos : {QStringList{u"--tabla"_s, QStringLiteral(TABLA), carpeta},
                                          QStringList{carpeta, QString::fromLatin1(Reiniciada)}}) {
        QProcess render;
        render.setProcessEnvironment(entornoRender);
        render.start(QStringLiteral(RENDER), argumentos);
        QVERIFY2(render.waitForFinished(90000) && render.exitCode() == 0,
                 render.readAllStandardError().constData());
    }
    QStringList escenas{QString::fromLatin1(Reiniciada)};
    for (const FilaPantalla &fila : std::as_const(m_filas))
        escenas << fila.Nombre();
    for (const QString &escena : std::as_const(escenas)) {
        m_modelos[escena] = QImage(m_dir.filePath(u"render/"_s + escena + u".png"_s));
        QVERIFY2(!m_modelos[escena].isNull(), qPrintable(escena));
    }

    // Larger than the window, so the station's own centring is on trial too.
    error = m_x.Iniciar({1024, 768});
    QVERIFY2(error.isEmpty(), qPrintable(u"no display server for the on-screen test: "_s + error));
    m_juez.emplace();
}

void TestPantallaReal::cleanupTestCase()
{
    Parar();
    m_juez.reset();
}

void TestPantallaReal::Parar()
{
    if (m_estacion.state() != QProcess::NotRunning) {
        m_estacion.terminate();
        if (!m_estacion.waitForFinished(5000))
            m_estacion.kill();
        m_estacion.waitForFinished(5000);
    }
    m_localidad.clear();
}

// Starts the station under the regional settings of localidad (LC_ALL, as a
// shop's session sets them) unless it already runs so, and waits for its
// first screen, the empty one the reset leaves.
QString TestPantallaReal::Arrancar(const QString &localidad)
{
    if (m_localidad == localidad && m_estacion.state() == QProcess::Running)
        return {};
    Parar();
    m_estacion.setProcessEnvironment(EntornoDemo(m_entorno, m_x.Pantalla(), localidad,
                                                 QStringLiteral(DEMO_XDG), QDir(m_dir.path())));
    m_estacion.start(QStringLiteral(PROGRAMA), {});
    if (!m_estacion.waitForStarted())
        return m_estacion.errorString();
    m_lugar = m_x.EsperarVentana(u"Productos"_s, PlazoArranque);
    if (m_lugar.isEmpty())
        return u"no window: "_s + QString::fromLocal8Bit(m_estacion.readAllStandardError());
    m_localidad = localidad;
    return EsperarIgual(QString::fromLatin1(Reiniciada), PlazoArranque);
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
    QDeadlineTimer plazo(milisegundos);
    QImage ultima;
    QString diferencia;
    do {
        QString error;
        ultima = Ventana(&error);
        if (ultima.isNull())
            return error;
        diferencia = m_juez->Comparar(ultima, m_modelos.value(escena));
        if (diferencia.isEmpty())
            break;
        QTest::qWait(50);
    } while (!plazo.hasExpired());
    if (vista)
        *vista = ultima;
    if (diferencia.isEmpty())
        return {};
    return u"the window differs from the render of %1: %2 (pictures in %3)"_s.arg(
        escena, diferencia, Guardar(escena, ultima));
}

// Waits until the code box shows what was typed (escrito), or is empty again
// as the render's: only the lookup empties it, so the screen after that is
// the lookup's, never the one before the scan, and the station's 7-second
// reset is still far.
QString TestPantallaReal::EsperarCodigo(const QString &escena, bool escrito)
{
    const QRect caja = m_juez->Lugar(u"txtCodBar"_s);
    QList<QRect> mascara;
    for (const QRect &r : m_juez->Mascara())
        mascara << r.translated(-caja.topLeft());
    const QImage vacia = m_modelos.value(escena).copy(caja);
    QDeadlineTimer plazo(PlazoEscaneo);
    do {
        QString error;
        const QImage vista = Ventana(&error);
        if (vista.isNull())
            return error;
        const bool distinta = ComparacionPixeles::Distintos(vista.copy(caja), vacia, mascara,
                                                            ComparacionPixeles::Tolerancia) >
                              ComparacionPixeles::DistintosAdmitidos;
        if (distinta == escrito)
            return {};
        QTest::qWait(20);
    } while (!plazo.hasExpired());
    return escrito ? u"the typed code never showed in txtCodBar"_s
                   : u"txtCodBar still shows the code: no lookup"_s;
}

void TestPantallaReal::escaneos_data()
{
    QTest::addColumn<int>("fila");
    for (qsizetype i = 0; i < m_filas.size(); ++i)
        QTest::newRow(qPrintable(m_filas[i].localidad + u' ' + m_filas[i].escaneado)) << int(i);
}

// Each scan replaces the one before, as on a shop's floor: no reset between.
void TestPantallaReal::escaneos()
{
    QFETCH(int, fila);
    const FilaPantalla &esperada = m_filas.at(fila);
    QString error = Arrancar(esperada.localidad);
    QVERIFY2(error.isEmpty(), qPrintable(esperada.localidad + u": "_s + error));

    error = m_x.Teclear(esperada.escaneado);
    if (error.isEmpty())
        error = EsperarCodigo(esperada.Nombre(), true);
    if (error.isEmpty())
        error = m_x.Intro();
    if (error.isEmpty())
        error = EsperarCodigo(esperada.Nombre(), false);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QImage vista;
    const QString igual = EsperarIgual(esperada.Nombre(), PlazoJuicio, &vista);
    // The price first: a render that draws no price matches a station that
    // draws none.
    const QString caja = esperada.CajaDePrueba();
    error = m_juez->MuestraTexto(vista, caja, esperada.Texto(caja));
    if (!error.isEmpty())
        Guardar(esperada.Nombre(), vista);
    QVERIFY2(error.isEmpty(), qPrintable(caja + u": "_s + error));
    QVERIFY2(igual.isEmpty(), qPrintable(igual));
}

// The one real wait of the suite: the station's reset runs on its own
// 7-second timer, which no test reaches inside the real program.
void TestPantallaReal::reinicio()
{
    QVERIFY(m_estacion.state() == QProcess::Running);
    const QString error = EsperarIgual(QString::fromLatin1(Reiniciada), 20000);
    QVERIFY2(error.isEmpty(), qPrintable(error));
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
