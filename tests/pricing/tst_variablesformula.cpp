/*
 * Checks how the names in a price formula are answered from the product's cost, the sales tax and
 * the current price record. The fixture rebuilds the shared m_valores before each test and each
 * data row, so a record added by one case does not reach the next. Most cases call
 * AwkPrecio_PedirVariable directly with marker values that reveal whether it wrote anything. The
 * last test connects it to an AwkPrecio and follows the answers through whole evaluations.
 */
#include "data/state/mdlPrincipal.h"
#include "pricing/AwkPrecio_PedirVariable.h"
#include "pricing/formula/AwkPrecio.h"
#include "pricing/pricelist/ValoresConsulta.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestVariablesFormula : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void respuestas_data();
    void respuestas();
    void sinRegistroActual();
    void margenGuardadoAntesDeLeer();

private:
    ValoresConsulta m_valores;
};

void TestVariablesFormula::init()
{
    m_valores.Reiniciar();
    m_valores.CostoProducto = 8.5;
    // Tax and margin are kept as percentages: 12 here and 30 in Equiv are answered to a formula as
    // 0.12 and 0.3.
    gImpuestoVentas = Importe::desdeDouble(12);
    RegistroPrecio &r = m_valores.rsListaPrecios.Agregar();
    r.Equiv = 30.0;
    r.Precio = 12.35;
}

void TestVariablesFormula::respuestas_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<bool>("vaciarRegistro"); // Precio and Equiv still NULL
    QTest::addColumn<double>("valor");
    QTest::addColumn<qint16>("atendida");
    const double intacto = -7.0; // what the evaluator put in ValorVariable
    QTest::newRow("COSTO") << u"COSTO"_s << false << 8.5 << qint16(1);
    QTest::newRow("costo mixto") << u"CoStO"_s << false << 8.5 << qint16(1);
    QTest::newRow("IMPUESTO de 12") << u"impuesto"_s << false << 0.12 << qint16(1);
    QTest::newRow("GANANCIA de 30") << u"Ganancia"_s << false << 0.3 << qint16(1);
    QTest::newRow("PRECIO") << u"PRECIO"_s << false << 12.35 << qint16(1);
    QTest::newRow("desconocido") << u"IVA"_s << false << intacto << qint16(0);
    // Names match in any case but only as a whole; a leading space is enough to leave the name
    // unanswered.
    QTest::newRow("sin recortar") << u" COSTO"_s << false << intacto << qint16(0);
    QTest::newRow("GANANCIA vacia") << u"GANANCIA"_s << true << intacto << qint16(0);
    QTest::newRow("PRECIO vacio") << u"PRECIO"_s << true << intacto << qint16(0);
    // The cost belongs to m_valores and not to the record, so an empty record does not stop it
    // from being answered.
    QTest::newRow("COSTO con registro vacio") << u"COSTO"_s << true << 8.5 << qint16(1);
}

void TestVariablesFormula::respuestas()
{
    QFETCH(QString, nombre);
    QFETCH(bool, vaciarRegistro);
    QFETCH(double, valor);
    QFETCH(qint16, atendida);
    // The added record becomes the current one and hides the filled record from init().
    if (vaciarRegistro)
        m_valores.rsListaPrecios.Agregar();
    double valorVariable = -7.0;
    qint16 atendidaVariable = 5; // the handler starts by clearing it
    AwkPrecio_PedirVariable(m_valores, nombre, valorVariable, atendidaVariable);
    QCOMPARE(valorVariable, valor);
    QCOMPARE(atendidaVariable, atendida);
}

void TestVariablesFormula::sinRegistroActual()
{
    // After the reset there is no current record at all, which must read like an empty field: no
    // value written, nothing answered.
    m_valores.Reiniciar();
    for (const QString &nombre : {u"GANANCIA"_s, u"PRECIO"_s}) {
        double valor = -7.0;
        qint16 atendida = 0;
        AwkPrecio_PedirVariable(m_valores, nombre, valor, atendida);
        QCOMPARE(valor, -7.0);
        QCOMPARE(atendida, qint16(0));
    }
}

void TestVariablesFormula::margenGuardadoAntesDeLeer()
{
    // A row of price type 2: the formula is written, then the margin stored,
    // then the result read. The formula must see that margin.
    AwkPrecio awk;
    // The handler looks up the current record each time it is called, so what counts is the
    // record's content at evaluation, not when the formula was set.
    awk.setPedirVariable([this](QString &nombre, double &valor, qint16 &atendida) {
        AwkPrecio_PedirVariable(m_valores, nombre, valor, atendida);
    });
    m_valores.CostoProducto = 10.0;
    RegistroPrecio &fila = m_valores.rsListaPrecios.Agregar();
    awk.setExpresion(u"Costo*(1+Ganancia)*(1+Impuesto)"_s);
    fila.Equiv = 50.0;
    QCOMPARE(awk.Resultado(), 10.0 * 1.5 * 1.12);
    QCOMPARE(awk.CodigoError(), AwkPrecio::SinError);

    // The next row: same formula, new record, new margin.
    m_valores.rsListaPrecios.Agregar().Equiv = 20.0;
    // Reading again without a new setExpresion() gives 13.44 instead of the earlier 16.8, so the
    // result must not be cached across a change of record.
    QCOMPARE(awk.Resultado(), 10.0 * 1.2 * 1.12);

    // A margin formula run while Precio is still empty cannot be answered.
    awk.setExpresion(u"(PRECIO/COSTO-1)*100"_s);
    QCOMPARE(awk.Resultado(), 0.0);
    QCOMPARE(awk.CodigoError(), AwkPrecio::VariableNoAtendida);
}

QTEST_APPLESS_MAIN(TestVariablesFormula)
#include "tst_variablesformula.moc"
