// Amounts in words, as the spoken price says them.
#include "speech/PalabrasImporte.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

class TestPalabrasImporte : public QObject
{
    Q_OBJECT

private slots:
    void palabras_data();
    void palabras();
};

// Amounts are given in centavos. The rows go through the places where Spanish changes its wording,
// and through three currencies.
void TestPalabrasImporte::palabras_data()
{
    QTest::addColumn<QLocale>("regional");
    QTest::addColumn<qint64>("centavos");
    QTest::addColumn<QString>("palabras");
    const QLocale ec(QLocale::Spanish, QLocale::Ecuador);
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    const QLocale mx(QLocale::Spanish, QLocale::Mexico);
    QTest::newRow("0,01") << ec << qint64(1) << u"un centavo"_s;
    QTest::newRow("1,00") << ec << qint64(100) << u"un dólar"_s;
    QTest::newRow("2,70") << ec << qint64(270) << u"dos dólares con setenta centavos"_s;
    // Before a noun the number is cut to "veintiún", never "veintiuno"; the centavos of 1,21
    // follow the same rule.
    QTest::newRow("21,00") << ec << qint64(2100) << u"veintiún dólares"_s;
    // Exactly one hundred is "cien", not "ciento".
    QTest::newRow("100,00") << ec << qint64(10000) << u"cien dólares"_s;
    QTest::newRow("1.234.567,50")
        << ec << qint64(123456750)
        << u"un millón doscientos treinta y cuatro mil quinientos sesenta y siete dólares con "
           "cincuenta centavos"_s;
    // Zero still names the dollars, while 0,01 leaves them out and names only the centavo.
    QTest::newRow("0,00") << ec << qint64(0) << u"cero dólares"_s;
    QTest::newRow("1,21") << ec << qint64(121) << u"un dólar con veintiún centavos"_s;
    // A round million takes "de" before the currency; 1.234.567,50 does not.
    QTest::newRow("un millón") << ec << qint64(100000000) << u"un millón de dólares"_s;
    QTest::newRow("negativo") << ec << qint64(-270) << u"menos dos dólares con setenta centavos"_s;
    // The whole part is zero here, so the sign cannot be taken from it.
    QTest::newRow("negativo, solo centavos") << ec << qint64(-5) << u"menos cinco centavos"_s;
    // The locale decides both names: euros and céntimos for Spain.
    QTest::newRow("euros") << es << qint64(2170) << u"veintiún euros con setenta céntimos"_s;
    QTest::newRow("pesos") << mx << qint64(101) << u"un peso con un centavo"_s;
}

void TestPalabrasImporte::palabras()
{
    QFETCH(QLocale, regional);
    QFETCH(qint64, centavos);
    QFETCH(QString, palabras);
    // Importe is built from ten-thousandths, so 270 centavos go in as 27000, which is 2,70.
    QCOMPARE(ImporteEnPalabras(Importe::desdeDiezmilesimas(centavos * 100), regional), palabras);
}

QTEST_GUILESS_MAIN(TestPalabrasImporte)
#include "tst_palabrasimporte.moc"
