/*
 * Checks which formula failures raise a notice, and at what point of a row the notice arrives. One
 * test evaluates formulas directly on an AwkPrecio and passes it to ComprobarErrorFormula with a
 * callback that counts. The other sends a whole row through CalcularFilaPrecio and looks at the
 * half-filled record from inside the callback. Both tests take their variables from the same
 * handler, which must be set before a result is read.
 */
#include "data/state/mdlPrincipal.h"
#include "pricing/CalcularFilaPrecio.h"
#include "pricing/ComprobarErrorFormula.h"
#include "pricing/formula/AwkPrecio.h"
#include "pricing/pricelist/ValoresConsulta.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The formula error check and where the price engine runs it; no window and
// no dialog: the engine tells its caller, which shows the message.
class TestErrorFormula : public QObject
{
    Q_OBJECT

private slots:
    void codigos_data();
    void codigos();
    void enMitadDeLaFila_data();
    void enMitadDeLaFila();
};

namespace
{
// Answers COSTO with 10 and touches nothing for another name, which is how IVA ends up as an
// unknown variable. The comparison is exact, so the name must arrive in capitals.
void Costo10(QString &nombre, double &valor, qint16 &atendida)
{
    if (nombre == u"COSTO"_s) {
        valor = 10.0;
        atendida = 1;
    }
}
} // namespace

void TestErrorFormula::codigos_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<ResultadoFormula>("que");
    QTest::addColumn<double>("resultado");
    QTest::addColumn<bool>("aviso");
    const auto precio = ResultadoFormula::Precio;
    const auto margen = ResultadoFormula::Margen;
    QTest::newRow("correcta") << u"COSTO*2"_s << precio << 20.0 << false;
    QTest::newRow("sintaxis") << u"COSTO*"_s << precio << 0.0 << true;
    QTest::newRow("desconocido") << u"COSTO*IVA"_s << precio << 0.0 << true;
    // COSTO is 10, so the divisor is 0. The stored result is 0 rather than an infinity, and a
    // price formula gives notice of it.
    QTest::newRow("precio: division por cero") << u"COSTO/(COSTO-10)"_s << precio << 0.0 << true;
    QTest::newRow("precio: cero entre cero") << u"(COSTO-10)/(COSTO-10)"_s << precio << 0.0 << true;
    QTest::newRow("margen: sintaxis") << u"COSTO*"_s << margen << 0.0 << true;
    // The same division in a margin formula also stores 0 but stays silent; a syntax error is
    // announced for both kinds.
    QTest::newRow("margen: division por cero") << u"COSTO/(COSTO-10)"_s << margen << 0.0 << false;
}

void TestErrorFormula::codigos()
{
    QFETCH(QString, formula);
    QFETCH(ResultadoFormula, que);
    QFETCH(double, resultado);
    QFETCH(bool, aviso);
    AwkPrecio awk;
    awk.setPedirVariable(Costo10);
    awk.setExpresion(formula);
    const double guardado = awk.Resultado();
    int avisos = 0;
    ComprobarErrorFormula(awk, que, [&avisos] { ++avisos; });
    QCOMPARE(guardado, resultado);
    QCOMPARE(awk.Resultado(), resultado); // the check changes nothing
    QCOMPARE(avisos, aviso ? 1 : 0);
}

void TestErrorFormula::enMitadDeLaFila_data()
{
    QTest::addColumn<int>("TipoP");
    QTest::addColumn<int>("avisos");
    QTest::newRow("margen (1)") << 1 << 1;
    QTest::newRow("formula de precio (2)") << 2 << 1;
    QTest::newRow("descuento (3): sin formula") << 3 << 0;
}

void TestErrorFormula::enMitadDeLaFila()
{
    // The notice comes after the evaluation is stored and before the row's
    // copied columns, once for the row; the row then goes on to the end.
    QFETCH(int, TipoP);
    QFETCH(int, avisos);
    // Both formulas break off in mid-expression, so whichever one the row's type evaluates must
    // fail. Type 3 evaluates neither and gives no notice.
    gFormulaPrecio = u"COSTO*(1+"_s;
    gFormulaGanancia = u"PRECIO/"_s;
    AwkPrecio awk;
    awk.setPedirVariable(Costo10);
    ValoresConsulta valores;
    // Sized by the last column's index plus one, so every column up to it can be read; those not
    // set below stay invalid variants.
    QList<QVariant> fila(ColumnaPrecio::IdPrecioBase2 + 1);
    fila[ColumnaPrecio::IdPrecio] = 7;
    fila[ColumnaPrecio::Precio] = 12.5;
    fila[ColumnaPrecio::IdProSer] = 40;
    fila[ColumnaPrecio::TipoP] = TipoP;
    fila[ColumnaPrecio::Descripcion] = u"PVP"_s;
    fila[ColumnaPrecio::IdPrecioBase] = 0;

    int vistos = 0;
    const auto aviso = [&] {
        ++vistos;
        const RegistroPrecio *r = valores.rsListaPrecios.Actual();
        // A failed QVERIFY here leaves only the lambda: the failure is recorded, but the row and
        // the checks after it still run.
        QVERIFY(r->Precio.has_value() && r->Equiv.has_value());
        QVERIFY(!r->IdProSer.has_value());
        QVERIFY(!r->Descripcion.has_value());
    };
    CalcularFilaPrecio(fila, valores, awk, aviso);
    QCOMPARE(vistos, avisos);
    const RegistroPrecio &r = valores.rsListaPrecios.Registro(0);
    QCOMPARE(r.IdProSer, 40);
    QCOMPARE(r.Descripcion.value(), u"PVP"_s);
}

QTEST_MAIN(TestErrorFormula)
#include "tst_errorformula.moc"
