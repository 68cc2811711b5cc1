// The real program in its kiosk mode on a display server of its own, keys
// typed through the X server: a key that moves the focus out of the code
// box loses no scan. Judged by the price box's pixels.
#include "JuezPantalla.h"
#include "ServidorX.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
// The demo shop's fideo tallarín 400 g and its price under es_EC.
constexpr auto CodigoArticulo = "7864521000047";
constexpr auto PrecioArticulo = "$0,85";
} // namespace

class TestKioscoReal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void teclaFueraDelCodigo_data();
    void teclaFueraDelCodigo();

private:
    QTemporaryDir m_dir;
    ServidorX m_x;
    QProcess m_estacion;
    QRect m_lugar;
    std::optional<JuezPantalla> m_juez;
};

void TestKioscoReal::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString error = m_x.Iniciar({1024, 768});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(u"DISPLAY"_s, m_x.Pantalla());
    entorno.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    entorno.insert(u"LC_ALL"_s, u"es_EC.UTF-8"_s);
    entorno.insert(u"XDG_CONFIG_DIRS"_s, QStringLiteral(DEMO_XDG) + u"/etc"_s);
    entorno.insert(u"XDG_CONFIG_HOME"_s, m_dir.filePath(u"config"_s));
    entorno.insert(u"VELTOEP_KIOSCO"_s, u"1"_s);
    m_estacion.setProcessEnvironment(entorno);
    m_estacion.start(QStringLiteral(PROGRAMA), {});
    QVERIFY2(m_estacion.waitForStarted(), qPrintable(m_estacion.errorString()));
    m_lugar = m_x.EsperarVentana(u"Productos"_s, 30000);
    QVERIFY2(!m_lugar.isEmpty(), m_estacion.readAllStandardError().constData());
    m_juez.emplace();
}

void TestKioscoReal::cleanupTestCase()
{
    m_juez.reset();
    if (m_estacion.state() != QProcess::NotRunning) {
        m_estacion.terminate();
        if (!m_estacion.waitForFinished(5000))
            m_estacion.kill();
        m_estacion.waitForFinished(5000);
    }
}

void TestKioscoReal::teclaFueraDelCodigo_data()
{
    // A scanner that sends Tab after each code; a customer's arrow key.
    QTest::addColumn<QString>("tecla");
    QTest::newRow("tab") << u"Tab"_s;
    QTest::newRow("abajo") << u"Down"_s;
}

void TestKioscoReal::teclaFueraDelCodigo()
{
    QFETCH(QString, tecla);
    QCOMPARE(m_x.Escanear(QString::fromLatin1(CodigoArticulo)), QString());
    QCOMPARE(m_x.Pulsar(tecla), QString());
    // Each row ends on the price shown: the box is cleared first, so only
    // the scan after the key can draw it again.
    QCOMPARE(m_x.Pulsar(u"F10"_s), QString()); // the accept action empties the product area
    QCOMPARE(m_x.Pulsar(tecla), QString());
    QCOMPARE(m_x.Escanear(QString::fromLatin1(CodigoArticulo)), QString());
    QString error;
    QDeadlineTimer plazo(15000);
    do {
        const QImage pantalla = m_x.Capturar(&error);
        if (pantalla.isNull())
            break;
        error = m_juez->MuestraTexto(pantalla.copy(m_lugar), u"txtPrecio"_s,
                                     QString::fromLatin1(PrecioArticulo));
        if (error.isEmpty())
            break;
        QTest::qWait(100);
    } while (!plazo.hasExpired());
    QVERIFY2(error.isEmpty(), qPrintable(u"txtPrecio: "_s + error));
}

QTEST_MAIN(TestKioscoReal)
#include "tst_kioscoreal.moc"
