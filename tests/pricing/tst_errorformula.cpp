#include "dialog/MostrarMensaje.h"
#include "evaluator/AwkPrecio.h"
#include "pricing/ComprobarErrorFormula.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestErrorFormula : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void mensajes_data();
    void mensajes();
};

void TestErrorFormula::init()
{
    PruebaMensajes::Responder(1);
    PruebaMensajes::Limpiar();
}

void TestErrorFormula::mensajes_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<double>("resultado");
    QTest::addColumn<int>("mensajes"); // over three evaluations
    QTest::newRow("correcta") << u"COSTO*2"_s << 20.0 << 0;
    QTest::newRow("sintaxis") << u"COSTO*"_s << 0.0 << 3;
    QTest::newRow("desconocido") << u"COSTO*IVA"_s << 0.0 << 3;
    QTest::newRow("division por cero") << u"COSTO/(COSTO-10)"_s << 0.0 << 0;
}

void TestErrorFormula::mensajes()
{
    QFETCH(QString, formula);
    QFETCH(double, resultado);
    QFETCH(int, mensajes);
    AwkPrecio awk;
    awk.setPedirVariable([](QString &nombre, double &valor, qint16 &atendida) {
        if (nombre == u"COSTO"_s) {
            valor = 10.0;
            atendida = 1;
        }
    });
    for (int fila = 0; fila < 3; ++fila) {
        awk.setExpresion(formula);
        const double guardado = awk.Resultado();
        ComprobarErrorFormula(awk);
        QCOMPARE(guardado, resultado);
        QCOMPARE(awk.Resultado(), resultado); // the check changes nothing
    }
    const QList<PruebaMensajes::Registro> &mostrados = PruebaMensajes::Mostrados();
    QCOMPARE(mostrados.size(), mensajes);
    for (const PruebaMensajes::Registro &r : mostrados) {
        QCOMPARE(r.mensaje, u"Error en fórmula."_s);
        QCOMPARE(r.botones, 48);
        QCOMPARE(r.titulo, QString());
    }
}

QTEST_MAIN(TestErrorFormula)
#include "tst_errorformula.moc"
