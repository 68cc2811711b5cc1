/*
 * Checks AwkPrecio, which works out a formula held as text and asks a callback for the value of
 * the names in it. A test connects a source of values, sets an expression, then reads Resultado
 * and, where it matters, CodigoError after it. Outside the benchmark the source is a Variables
 * table, whose values can change between two readings and whose request list shows when names were
 * asked for. A failing formula gives 0.0, so the code is what tells it from a true zero.
 */
#include "pricing/formula/AwkPrecio.h"

#include <QLocale>
#include <QMap>
#include <QTest>

using namespace Qt::StringLiterals;

// Answers from a table of names, recording every request in order.
struct Variables {
    // Keys match by exact case, so costo and CoStO are two entries.
    QMap<QString, double> valores;
    QStringList pedidas;

    // The callback keeps a pointer to this object, which must stay alive and in place while awk
    // can still ask.
    void conectar(AwkPrecio &awk)
    {
        awk.setPedirVariable([this](QString &nombre, double &valor, qint16 &atendida) {
            pedidas.append(nombre);
            // Both outputs must come in cleared for each name, or the answer to the previous one
            // could pass as this one's.
            QCOMPARE(valor, 0.0);
            QCOMPARE(atendida, qint16(0));
            // A name missing from the table leaves atendida at 0, which ends as
            // VariableNoAtendida; a stored zero still counts as answered.
            if (valores.contains(nombre)) {
                valor = valores.value(nombre);
                atendida = 1;
            }
        });
    }
};

class TestAwkPrecio : public QObject
{
    Q_OBJECT

private slots:
    void codigos_data();
    void codigos();
    void pideAlLeerNoAlEscribir();
    void valoresDeCadaLectura();
    void alternaFormulas();
    void puntoDecimalFijo();
    void evaluacionBenchmark();
};

void TestAwkPrecio::codigos_data()
{
    QTest::addColumn<QString>("expresion");
    QTest::addColumn<qint32>("codigo");
    QTest::addColumn<double>("resultado");
    QTest::newRow("correcta") << u"COSTO*(1+GANANCIA)"_s << AwkPrecio::SinError << 13.0;
    QTest::newRow("sin variables") << u"2^3+1"_s << AwkPrecio::SinError << 9.0;
    QTest::newRow("sintaxis") << u"COSTO*(1+"_s << AwkPrecio::ErrorSintaxis << 0.0;
    QTest::newRow("operador suelto") << u"COSTO GANANCIA"_s << AwkPrecio::ErrorSintaxis << 0.0;
    QTest::newRow("vacia") << QString() << AwkPrecio::ErrorSintaxis << 0.0;
    QTest::newRow("nombre desconocido") << u"COSTO*IVA"_s << AwkPrecio::VariableNoAtendida << 0.0;
    // 10/0 is infinite and 0/0 in the next row is not a number; both end in 0.0 with the same
    // code.
    QTest::newRow("division por cero") << u"COSTO/CERO"_s << AwkPrecio::ResultadoNoNumerico << 0.0;
    QTest::newRow("cero entre cero") << u"CERO/CERO"_s << AwkPrecio::ResultadoNoNumerico << 0.0;
}

void TestAwkPrecio::codigos()
{
    QFETCH(QString, expresion);
    QFETCH(qint32, codigo);
    QFETCH(double, resultado);
    AwkPrecio awk;
    Variables v{{{u"COSTO"_s, 10.0}, {u"GANANCIA"_s, 0.3}, {u"CERO"_s, 0.0}}, {}};
    v.conectar(awk);
    awk.setExpresion(expresion);
    // Twice: a kept parse (or a kept error) gives the same answer.
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(awk.Resultado(), resultado);
        QCOMPARE(awk.CodigoError(), codigo);
    }
}

void TestAwkPrecio::pideAlLeerNoAlEscribir()
{
    AwkPrecio awk;
    Variables v;
    v.conectar(awk);
    awk.setExpresion(u"costo + CoStO * Impuesto + costo"_s);
    QVERIFY(v.pedidas.isEmpty());
    // Stored after the expression was written, before the result is read.
    v.valores = {{u"costo"_s, 100.0}, {u"CoStO"_s, 100.0}, {u"Impuesto"_s, 0.12}};
    QCOMPARE(awk.Resultado(), 212.0);
    // One request per distinct identifier, as written, in order of appearance.
    QCOMPARE(v.pedidas, (QStringList{u"costo"_s, u"CoStO"_s, u"Impuesto"_s}));
}

void TestAwkPrecio::valoresDeCadaLectura()
{
    AwkPrecio awk;
    Variables v{{{u"PRECIO"_s, 20.0}, {u"COSTO"_s, 16.0}}, {}};
    v.conectar(awk);
    awk.setExpresion(u"PRECIO/COSTO-1"_s);
    QCOMPARE(awk.Resultado(), 0.25);
    // The expression is not set again: the next reading asks for the values anew.
    v.valores[u"COSTO"_s] = 0;
    QCOMPARE(awk.Resultado(), 0.0);
    QCOMPARE(awk.CodigoError(), AwkPrecio::ResultadoNoNumerico);
    v.valores[u"COSTO"_s] = 10.0;
    // 20/10 - 1. A good reading also clears the error of the one before.
    QCOMPARE(awk.Resultado(), 1.0);
    QCOMPARE(awk.CodigoError(), AwkPrecio::SinError);
    v.valores.remove(u"PRECIO"_s);
    QCOMPARE(awk.Resultado(), 0.0);
    QCOMPARE(awk.CodigoError(), AwkPrecio::VariableNoAtendida);
}

void TestAwkPrecio::alternaFormulas()
{
    // The display switches between its two formulas on every row.
    AwkPrecio awk;
    Variables v{{{u"COSTO"_s, 10.0}, {u"GANANCIA"_s, 0.5}, {u"PRECIO"_s, 12.0}}, {}};
    v.conectar(awk);
    const QString precio = u"COSTO*(1+GANANCIA)"_s;
    const QString ganancia = u"(PRECIO/COSTO-1)*100"_s;
    for (int fila = 0; fila < 3; ++fila) {
        v.valores[u"COSTO"_s] = 10.0 * (fila + 1);
        awk.setExpresion(precio);
        QCOMPARE(awk.Resultado(), 15.0 * (fila + 1));
        awk.setExpresion(ganancia);
        // Stored after the expression is set, still in time for the reading. In the last row
        // (36/30 - 1) * 100 gives 20.
        v.valores[u"PRECIO"_s] = 12.0 * (fila + 1);
        QVERIFY(qAbs(awk.Resultado() - 20.0) < 1e-9);
    }
    // Three rows of two readings, one request in each: setting a known formula again brings back
    // no old COSTO.
    QCOMPARE(v.pedidas.count(u"COSTO"_s), 6);
}

void TestAwkPrecio::puntoDecimalFijo()
{
    // Spanish writes decimals with a comma; the formula must still read its point.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    AwkPrecio awk;
    Variables v{{{u"COSTO"_s, 3.0}}, {}};
    v.conectar(awk);
    awk.setExpresion(u"min(COSTO, 2.5) * 1.5"_s);
    QCOMPARE(awk.Resultado(), 3.75);
    // A decimal comma is not a number here, and never a silent list.
    awk.setExpresion(u"COSTO * 2,5"_s);
    QCOMPARE(awk.Resultado(), 0.0);
    QCOMPARE(awk.CodigoError(), AwkPrecio::ErrorSintaxis);
    QLocale::setDefault(QLocale::c());
}

void TestAwkPrecio::evaluacionBenchmark()
{
    // The cost of one row's evaluation with the parse kept (run with
    // -iterations N or -callgrind for a figure).
    AwkPrecio awk;
    awk.setPedirVariable([](QString &, double &valor, qint16 &atendida) {
        valor = 2.0;
        atendida = 1;
    });
    const QString formula = u"COSTO*(1+GANANCIA)*(1+IMPUESTO)"_s;
    double total = 0;
    QBENCHMARK
    {
        awk.setExpresion(formula);
        total += awk.Resultado();
    }
    // Each pass adds 2 * 3 * 3 = 18, while a formula in error would add 0.
    QVERIFY(total > 0);
}

QTEST_APPLESS_MAIN(TestAwkPrecio)
#include "tst_awkprecio.moc"
