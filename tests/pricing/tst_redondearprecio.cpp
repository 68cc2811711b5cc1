#include "base/ErrorSistema.h"
#include "pricing/RedondearPrecio.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
Importe diez(qint64 d)
{
    return Importe::desdeDiezmilesimas(d);
}

// A regional format that writes negatives as "(12.31)" or "12.31-".
QString conParentesis(Importe i)
{
    return u"(%1)"_s.arg(TextoDosDecimales(-i, QLocale::c()));
}
QString conSignoDetras(Importe i)
{
    return TextoDosDecimales(-i, QLocale::c()) + u'-';
}
} // namespace

class TestRedondearPrecio : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void redondeo_data();
    void redondeo();
    void texto_data();
    void texto();
    void desbordamiento();
};

void TestRedondearPrecio::cleanup()
{
    PruebaRedondeo::Formatear({});
    QLocale::setDefault(QLocale::c());
}

void TestRedondearPrecio::redondeo_data()
{
    QTest::addColumn<QString>("regional"); // a locale name, or "parentesis" / "signo detras"
    QTest::addColumn<qint64>("antes");
    QTest::addColumn<qint64>("despues");
    QTest::newRow("12.31 sube a 12.35") << u"es_ES"_s << qint64(123100) << qint64(123500);
    QTest::newRow("12.35 queda") << u"es_ES"_s << qint64(123500) << qint64(123500);
    QTest::newRow("12.36 sube a 12.40") << u"es_ES"_s << qint64(123600) << qint64(124000);
    QTest::newRow("12.30 queda") << u"es_ES"_s << qint64(123000) << qint64(123000);
    QTest::newRow("12.99 pasa a 13.00") << u"en_US"_s << qint64(129900) << qint64(130000);
    QTest::newRow("0.01 sube a 0.05") << u"es_ES"_s << qint64(100) << qint64(500);
    QTest::newRow("0 queda") << u"es_ES"_s << qint64(0) << qint64(0);
    // The text rounds 12.3449 to 12.34; the cent is added to the unrounded sum.
    QTest::newRow("12.3449 a 12.35") << u"es_ES"_s << qint64(123449) << qint64(123500);
    // The text rounds 12.345 away from zero to 12.35, so nothing is added;
    // the amount itself is then rounded to cents half to even.
    QTest::newRow("12.345 a 12.34") << u"es_ES"_s << qint64(123450) << qint64(123400);
    // Four decimals: the sum is rounded to cents, ties to the even cent.
    QTest::newRow("12.3425 a 12.35") << u"es_ES"_s << qint64(123425) << qint64(123500);
    QTest::newRow("empate a par abajo") << u"es_ES"_s << qint64(123350) << qint64(123400);
    QTest::newRow("empate a par arriba") << u"es_ES"_s << qint64(123550) << qint64(124000);
    QTest::newRow("agrupado 1234.56") << u"en_US"_s << qint64(12345600) << qint64(12346000);
    QTest::newRow("agrupado 12345.67") << u"es_ES"_s << qint64(123456700) << qint64(123457000);
    // A leading sign leaves a digit last: the adjustment is still added.
    QTest::newRow("negativo con signo delante") << u"es_ES"_s << qint64(-123100) << qint64(-122700);
    QTest::newRow("negativo entre parentesis")
        << u"parentesis"_s << qint64(-123100) << qint64(-123100);
    QTest::newRow("negativo signo detras")
        << u"signo detras"_s << qint64(-123600) << qint64(-123600);
    QTest::newRow("positivo signo detras") << u"signo detras"_s << qint64(123600) << qint64(124000);
    // The most negative amount still has room for its adjustment.
    QTest::newRow("minimo") << u"C"_s << std::numeric_limits<qint64>::min()
                            << qint64(-9223372036854775600);
    // Digits outside ASCII are digits too.
    QTest::newRow("cifras arabigas") << u"ar_EG"_s << qint64(123100) << qint64(123500);
}

void TestRedondearPrecio::redondeo()
{
    QFETCH(QString, regional);
    QFETCH(qint64, antes);
    QFETCH(qint64, despues);
    if (regional == u"parentesis"_s)
        PruebaRedondeo::Formatear([](Importe i) {
            return i.diezmilesimas() < 0 ? conParentesis(i) : TextoDosDecimales(i, QLocale::c());
        });
    else if (regional == u"signo detras"_s)
        PruebaRedondeo::Formatear([](Importe i) {
            return i.diezmilesimas() < 0 ? conSignoDetras(i) : TextoDosDecimales(i, QLocale::c());
        });
    else
        QLocale::setDefault(QLocale(regional));

    Importe importe = diez(antes);
    const Importe devuelto = RedondearPrecio(importe);
    QCOMPARE(importe.diezmilesimas(), despues);
    QCOMPARE(devuelto.diezmilesimas(), despues);
}

void TestRedondearPrecio::texto_data()
{
    QTest::addColumn<QString>("regional");
    QTest::addColumn<qint64>("importe");
    QTest::addColumn<QString>("texto");
    QTest::newRow("en_US agrupa") << u"en_US"_s << qint64(12345600) << u"1,234.56"_s;
    // Spanish groups only from five integer digits on.
    QTest::newRow("es_ES cuatro cifras") << u"es_ES"_s << qint64(12345600) << u"1234,56"_s;
    QTest::newRow("es_ES agrupa") << u"es_ES"_s << qint64(123456700) << u"12.345,67"_s;
    QTest::newRow("cero a la izquierda") << u"es_ES"_s << qint64(500) << u"0,05"_s;
    QTest::newRow("medio hacia arriba") << u"en_US"_s << qint64(123450) << u"12.35"_s;
    QTest::newRow("medio negativo") << u"en_US"_s << qint64(-123450) << u"-12.35"_s;
    QTest::newRow("bajo el medio") << u"en_US"_s << qint64(123449) << u"12.34"_s;
    QTest::newRow("mas alla del double")
        << u"C"_s << qint64(9223372036854775807) << u"922337203685477.58"_s;
}

void TestRedondearPrecio::texto()
{
    QFETCH(QString, regional);
    QFETCH(qint64, importe);
    QFETCH(QString, texto);
    QCOMPARE(TextoDosDecimales(diez(importe), QLocale(regional)), texto);
}

// The largest amount cannot take its two cents: the range error is raised
// and the amount is left as it was.
void TestRedondearPrecio::desbordamiento()
{
    Importe importe = diez(std::numeric_limits<qint64>::max());
    try {
        RedondearPrecio(importe);
        QFAIL("no error raised");
    } catch (const ErrorSistema &e) {
        QCOMPARE(e.numero(), NumeroError::Desbordamiento);
    }
    QCOMPARE(importe.diezmilesimas(), std::numeric_limits<qint64>::max());
}

QTEST_APPLESS_MAIN(TestRedondearPrecio)
#include "tst_redondearprecio.moc"
