/*
 * Checks how Importe turns a double into whole ten-thousandths, how it prints them and how it
 * refuses what does not fit. Each _data slot fills the table that the slot of the same name runs
 * through, one row at a time. The expected amounts are raw qint64 counts, 12.35 being 123500, so a
 * rounding error cannot hide behind a second conversion to double.
 */
#include "base/ErrorSistema.h"
#include "base/Importe.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

class TestImporte : public QObject
{
    Q_OBJECT

private slots:
    void redondeo_data();
    void redondeo();
    void fueraDeRango_data();
    void fueraDeRango();
    void texto_data();
    void texto();
    void sumaDesbordada();
};

void TestImporte::redondeo_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<qint64>("diezmilesimas");
    QTest::newRow("entero") << 12.0 << qint64(120000);
    QTest::newRow("cuatro decimales") << 12.3456 << qint64(123456);
    // 12.34567 becomes 123456.7 ten-thousandths and goes up to 123457; cutting off the decimals
    // would give 123456.
    QTest::newRow("redondea arriba") << 12.34567 << qint64(123457);
    QTest::newRow("redondea abajo") << 12.34562 << qint64(123456);
    // Ties are ties of the double product, as the runtime's conversion sees them.
    QTest::newRow("empate a par abajo") << 0.00005 << qint64(0);
    // The product is 3.5, and the even neighbour is 4; the next row's 2.5 goes down to 2. Rounding
    // halves up would pass here and fail there.
    QTest::newRow("empate a par arriba") << 0.00035 << qint64(4);
    QTest::newRow("empate 2.5") << 0.00025 << qint64(2);
    QTest::newRow("empate 20000.5") << 2.00005 << qint64(20000);
    // Looks like 1.5, but 0.00015 times 10000 falls just below it as a double, so the result is 1,
    // not the even 2.
    QTest::newRow("casi empate") << 0.00015 << qint64(1);
    QTest::newRow("negativo") << -12.34567 << qint64(-123457);
    QTest::newRow("negativo empate") << -0.00035 << qint64(-4);
    QTest::newRow("cero") << 0.0 << qint64(0);
    // 9e18 ten-thousandths, still under the qint64 limit of about 9.22e18.
    QTest::newRow("grande") << 900000000000000.0 << qint64(9000000000000000000);
}

void TestImporte::redondeo()
{
    QFETCH(double, valor);
    QFETCH(qint64, diezmilesimas);
    QCOMPARE(Importe::desdeDouble(valor).diezmilesimas(), diezmilesimas);
}

void TestImporte::fueraDeRango_data()
{
    QTest::addColumn<double>("valor");
    // Multiplied by 10000 this is 2^63, one more than the largest qint64.
    QTest::newRow("2^63 diezmilesimas") << 922337203685477.5808;
    QTest::newRow("1e15") << 1e15;
    QTest::newRow("-1e15") << -1e15;
    QTest::newRow("infinito") << std::numeric_limits<double>::infinity();
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
}

void TestImporte::fueraDeRango()
{
    QFETCH(double, valor);
    try {
        Importe::desdeDouble(valor);
        QFAIL("no error raised");
    } catch (const ErrorSistema &e) {
        QCOMPARE(e.numero(), NumeroError::Desbordamiento);
    }
}

void TestImporte::texto_data()
{
    QTest::addColumn<qint64>("diezmilesimas");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("texto");
    QTest::newRow("punto") << qint64(123500) << u"en_US"_s << u"12.35"_s;
    QTest::newRow("coma") << qint64(123500) << u"es_ES"_s << u"12,35"_s;
    // No thousands separator: es_ES would otherwise group the digits.
    QTest::newRow("entero sin decimales") << qint64(1000000000) << u"es_ES"_s << u"100000"_s;
    QTest::newRow("negativo") << qint64(-5) << u"en_US"_s << u"-0.0005"_s;
    QTest::newRow("cero") << qint64(0) << u"es_ES"_s << u"0"_s;
    QTest::newRow("ceros en medio") << qint64(1000500) << u"es_ES"_s << u"100,05"_s;
    QTest::newRow("diezmilesima") << qint64(10001) << u"en_US"_s << u"1.0001"_s;
    // Its absolute value does not fit in a qint64, so the sign cannot be removed by plain negation
    // before printing.
    QTest::newRow("minimo") << std::numeric_limits<qint64>::min() << u"C"_s
                            << u"-922337203685477.5808"_s;
}

void TestImporte::texto()
{
    QFETCH(qint64, diezmilesimas);
    QFETCH(QString, locale);
    QFETCH(QString, texto);
    QCOMPARE(Importe::desdeDiezmilesimas(diezmilesimas).aTexto(QLocale(locale)), texto);
}

void TestImporte::sumaDesbordada()
{
    const auto maximo = Importe::desdeDiezmilesimas(std::numeric_limits<qint64>::max());
    QVERIFY_THROWS_EXCEPTION(ErrorSistema, maximo + Importe::desdeDiezmilesimas(1));
    QCOMPARE((maximo - maximo).diezmilesimas(), 0);
}

QTEST_GUILESS_MAIN(TestImporte)
#include "tst_importe.moc"
