// What a screen reader reads of the real program: the program on its own
// Xvfb with the demo shop, screen reading turned on over AT-SPI as a screen
// reader turns it on, scans typed through the X server, and after each scan
// every box as the screen reader reads it (the name it is announced by, the
// text it holds, where the focus is) against the table of expected screens,
// under each of its locales.
#include "EntornoDemo.h"
#include "LectorAtSpi.h"
#include "ServidorX.h"

#include "demo/render/TablaPantallas.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
constexpr int PlazoArranque = 30000, PlazoEscaneo = 15000;

// Each box by the caption a customer hears it announced by; the family's
// and the brand's captions are the shop's own, so they come from the row.
struct Caja {
    const char *columna;
    QString nombre;
};
QList<Caja> Cajas(const FilaPantalla &fila)
{
    return {{"txtCodBar", u"Código a consultar"_s},
            {"txtCodigo", u"Código de barras"_s},
            {"txtProducto", u"Producto"_s},
            {"txtDescripcion", u"Descripción"_s},
            {"txtFamilia", fila.Texto(u"lblFamilia"_s)},
            {"txtMarca", fila.Texto(u"lblMarca"_s)},
            {"txtPrecio", u"Precio"_s}};
}
} // namespace

class TestLectorPantalla : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { Parar(); }
    void escaneos_data();
    void escaneos();

private:
    QString Arrancar(const QString &localidad);
    void Parar();
    // How the look at the tree differs from the row; empty when it does not.
    QStringList Diferencias(const QList<LectorAtSpi::Objeto> &arbol, const FilaPantalla &fila);

    QTemporaryDir m_dir;
    ServidorX m_x;
    LectorAtSpi m_lector;
    QProcess m_estacion;
    QString m_localidad; // of the running station
    QList<FilaPantalla> m_filas;
};

void TestLectorPantalla::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (const QString &carpeta : {u"run"_s, u"bus"_s}) {
        QVERIFY(QDir(m_dir.path()).mkpath(carpeta));
        QFile(m_dir.filePath(carpeta))
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ExeOwner);
    }
    QString error;
    m_filas = LeerTablaPantallas(QStringLiteral(TABLA), QString(), &error);
    QVERIFY2(!m_filas.isEmpty(), qPrintable(error));
    error = m_x.Iniciar({1024, 768});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    error = m_lector.Iniciar(m_dir.filePath(u"bus"_s), m_x.Pantalla());
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestLectorPantalla::Parar()
{
    if (m_estacion.state() != QProcess::NotRunning) {
        m_estacion.kill();
        m_estacion.waitForFinished();
    }
    m_localidad.clear();
}

QString TestLectorPantalla::Arrancar(const QString &localidad)
{
    if (m_localidad == localidad && m_estacion.state() == QProcess::Running)
        return {};
    Parar();
    QProcessEnvironment entorno =
        EntornoDemo(QProcessEnvironment::systemEnvironment(), m_x.Pantalla(), localidad,
                    QStringLiteral(DEMO_XDG), QDir(m_dir.path()));
    entorno.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_lector.Sesion());
    entorno.remove(u"AT_SPI_BUS_ADDRESS"_s);
    entorno.remove(u"QT_LINUX_ACCESSIBILITY_ALWAYS_ON"_s);
    m_estacion.setProcessEnvironment(entorno);
    m_estacion.start(QStringLiteral(PROGRAMA), {});
    if (!m_estacion.waitForStarted())
        return m_estacion.errorString();
    if (m_x.EsperarVentana(u"Productos"_s, PlazoArranque).isEmpty())
        return u"no window: "_s + QString::fromLocal8Bit(m_estacion.readAllStandardError());
    // Registered, with its window and its boxes in the tree.
    QDeadlineTimer plazo(PlazoArranque);
    QString error;
    for (;;) {
        error.clear();
        const QList<LectorAtSpi::Objeto> arbol = m_lector.Arbol(m_estacion.processId(), &error);
        if (error.isEmpty() && std::any_of(arbol.cbegin(), arbol.cend(), [](const auto &o) {
                return o.rol == u"text"_s && o.nombre == u"Precio"_s;
            }))
            break;
        if (plazo.hasExpired())
            return u"no price box for a screen reader: "_s + error;
        QTest::qWait(50);
    }
    m_localidad = localidad;
    return {};
}

QStringList TestLectorPantalla::Diferencias(const QList<LectorAtSpi::Objeto> &arbol,
                                            const FilaPantalla &fila)
{
    QStringList diferencias;
    QStringList enfocados;
    for (const LectorAtSpi::Objeto &o : arbol) {
        if (o.enfocado)
            enfocados.append(o.nombre);
    }
    if (enfocados != QStringList{u"Código a consultar"_s})
        diferencias.append(u"focus on [%1]"_s.arg(enfocados.join(u", "_s)));
    for (const Caja &caja : Cajas(fila)) {
        QList<const LectorAtSpi::Objeto *> campos;
        for (const LectorAtSpi::Objeto &o : arbol) {
            if (o.nombre == caja.nombre && o.rol == u"text"_s && o.mostrado)
                campos.append(&o);
        }
        const QString esperado = fila.Texto(QString::fromLatin1(caja.columna));
        if (campos.size() != 1)
            diferencias.append(u"%1 boxes named \"%2\""_s.arg(campos.size()).arg(caja.nombre));
        else if (!campos.first()->conTexto)
            diferencias.append(u"\"%1\" has no text to read"_s.arg(caja.nombre));
        else if (campos.first()->texto != esperado)
            diferencias.append(u"\"%1\" reads \"%2\", not \"%3\""_s.arg(
                caja.nombre, campos.first()->texto, esperado));
    }
    return diferencias;
}

void TestLectorPantalla::escaneos_data()
{
    QTest::addColumn<int>("indice");
    for (int i = 0; i < m_filas.size(); ++i)
        QTest::newRow(qPrintable(m_filas[i].Nombre())) << i;
}

void TestLectorPantalla::escaneos()
{
    QFETCH(int, indice);
    const FilaPantalla &fila = m_filas[indice];
    const QString error = Arrancar(fila.localidad);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString tecleo = m_x.Escanear(fila.escaneado);
    QVERIFY2(tecleo.isEmpty(), qPrintable(tecleo));
    // One look at the whole tree is judged whole: a look taken while the
    // lookup writes the boxes may hold some of the row before. A row that
    // never reads right is told by its nearest look, not by the last one
    // (by then the reset may have emptied the boxes).
    QDeadlineTimer plazo(PlazoEscaneo);
    QStringList diferencias, cercanas;
    do {
        QTest::qWait(20);
        QString lectura;
        const QList<LectorAtSpi::Objeto> arbol = m_lector.Arbol(m_estacion.processId(), &lectura);
        diferencias = lectura.isEmpty() ? Diferencias(arbol, fila) : QStringList{lectura};
        if (cercanas.isEmpty() || diferencias.size() < cercanas.size())
            cercanas = diferencias;
    } while (!diferencias.isEmpty() && !plazo.hasExpired());
    QVERIFY2(diferencias.isEmpty(), qPrintable(cercanas.join(u"; "_s)));
}

QTEST_GUILESS_MAIN(TestLectorPantalla)
#include "tst_lectorpantalla.moc"
