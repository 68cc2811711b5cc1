/*
 * Checks that exceptions leaving guarded code, event handlers and timer slots arrive as
 * ErrorSistema values, and that a process without an interceptor ends on one. The in-process tests
 * collect errors in m_errores through an interceptor that init() installs before each test row.
 * The last test starts a helper program instead and judges it by exit status and standard error.
 */
#include "app/GuardiaSistema.h"

#include <QProcess>
#include <QTest>
#include <QTimer>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace
{
// Throws from its event handler, as a window's handler would.
class Lanzador : public QObject
{
public:
    bool event(QEvent *) override
    {
        throw ErrorSistema(91, u"Variable de objeto no establecida"_s);
    }
};
} // namespace

class TestGuardia : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
    void traduceExcepciones_data();
    void traduceExcepciones();
    void eventosNoDejanPasarExcepciones();
    void terminaElProceso_data();
    void terminaElProceso();

private:
    QList<ErrorSistema> m_errores;
};

void TestGuardia::init()
{
    m_errores.clear();
    // The lambda keeps a pointer to this object, so cleanupTestCase() must take it out before the
    // object dies; main() destroys the object before the application.
    PruebaGuardia::Interceptar([this](const ErrorSistema &e) { m_errores.append(e); });
}

void TestGuardia::cleanupTestCase()
{
    PruebaGuardia::Interceptar({});
}

void TestGuardia::traduceExcepciones_data()
{
    QTest::addColumn<std::function<void()>>("accion");
    QTest::addColumn<qint32>("numero");
    QTest::addColumn<QString>("descripcion");
    QTest::newRow("error del sistema")
        << std::function<void()>([] { throw ErrorSistema(6, u"Desbordamiento"_s); }) << 6
        << u"Desbordamiento"_s;
    // The text of what() becomes the description, under the general provider number.
    QTest::newRow("excepcion estandar")
        << std::function<void()>([] { throw std::runtime_error("disco lleno"); })
        << NumeroError::ErrorProveedor << u"disco lleno"_s;
    // Memory exhaustion has a number and fixed text of its own; what() is not used.
    QTest::newRow("memoria") << std::function<void()>([] { throw std::bad_alloc(); }) << 7
                             << u"Memoria insuficiente"_s;
    // An int carries no text, so a generic description stands in.
    QTest::newRow("cualquier otra") << std::function<void()>([] { throw 42; })
                                    << NumeroError::ErrorProveedor << u"Error no especificado"_s;
}

void TestGuardia::traduceExcepciones()
{
    QFETCH(std::function<void()>, accion);
    QFETCH(qint32, numero);
    QFETCH(QString, descripcion);
    GuardiaSistema::Ejecutar(accion);
    QCOMPARE(m_errores.size(), 1);
    QCOMPARE(m_errores[0].numero(), numero);
    QCOMPARE(m_errores[0].descripcion(), descripcion);

    // An action that does not throw must add nothing, so the count stays at 1.
    GuardiaSistema::Ejecutar([] {});
    QCOMPARE(m_errores.size(), 1);
}

void TestGuardia::eventosNoDejanPasarExcepciones()
{
    Lanzador lanzador;
    QEvent evento(QEvent::User);
    // sendEvent() goes through the application's notify(), which must answer false for the handler
    // that threw.
    QCOMPARE(QCoreApplication::sendEvent(&lanzador, &evento), false);
    QCOMPARE(m_errores.size(), 1);
    QCOMPARE(m_errores[0].numero(), 91);

    // A failing timer slot inside the event loop: the loop goes on.
    bool siguiente = false;
    QTimer::singleShot(0, this, [] { throw std::runtime_error("temporizador"); });
    // Runs after the throwing timer, so the flag is set only if the loop outlived that exception.
    QTimer::singleShot(0, this, [&] { siguiente = true; });
    QTRY_VERIFY(siguiente);
    QCOMPARE(m_errores.size(), 2);
    QCOMPARE(m_errores[1].descripcion(), u"temporizador"_s);
}

void TestGuardia::terminaElProceso_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("linea");
    // The parentheses hold the same number as unsigned 32-bit hex: -2147217865 + 4294967296 =
    // 2147749431 = 80040E37.
    QTest::newRow("error") << u"error"_s
                           << u"Error -2147217865 (80040E37): No existe la tabla Ñandú\n"_s;
    QTest::newRow("excepcion") << u"excepcion"_s
                               << u"Error -2147467259 (80004005): fallo imprevisto\n"_s;
}

// Without the seam the guard writes one line to standard error and ends the
// process with a non-zero status (offscreen, so no box waits for a person).
void TestGuardia::terminaElProceso()
{
    QFETCH(QString, modo);
    QFETCH(QString, linea);
    QProcess ayudante;
    ayudante.start(QStringLiteral(AYUDANTE), {modo});
    QVERIFY(ayudante.waitForFinished(30000));
    // An exception that reached std::terminate would abort the helper and show up here as
    // CrashExit.
    QCOMPARE(ayudante.exitStatus(), QProcess::NormalExit);
    QCOMPARE(ayudante.exitCode(), GuardiaSistema::EstadoError);
    QCOMPARE(QString::fromUtf8(ayudante.readAllStandardError()), linea);
}

int main(int argc, char **argv)
{
    AplicacionGuardada app(argc, argv);
    TestGuardia prueba;
    return QTest::qExec(&prueba, argc, argv);
}
#include "tst_guardia.moc"
