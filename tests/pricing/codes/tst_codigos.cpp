// The other forms of a scanned code, and the amounts of a scale's code.
#include "base/ErrorSistema.h"
#include "pricing/codes/CodigoGtin.h"
#include "pricing/codes/CodigoPesable.h"
#include "pricing/codes/PrecioPesado.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

// The data-driven tests feed one row at a time to the function of the same name without _data.
// Rows that expect an empty result are as important as the others, since they fix what must be
// refused.
class TestCodigos : public QObject
{
    Q_OBJECT

private slots:
    void formasEquivalentes_data();
    void formasEquivalentes();
    void ajustesPesables_data();
    void ajustesPesables();
    void codigoPesable();
    void precioDelPeso_data();
    void precioDelPeso();
    void kilos();
};

void TestCodigos::formasEquivalentes_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QStringList>("formas");
    // Forms are made by adding or removing leading zeros, which leaves the check digit valid. They
    // are listed longest first and leave out the code that was passed in.
    QTest::newRow("UPC-A") << u"036000291452"_s
                           << QStringList{u"00036000291452"_s, u"0036000291452"_s};
    QTest::newRow("EAN-13 con cero")
        << u"0036000291452"_s << QStringList{u"00036000291452"_s, u"036000291452"_s};
    // The first digit is not zero, so there is no 12-digit form; only the 14-digit one is left.
    QTest::newRow("EAN-13 sin cero") << u"4006381333931"_s << QStringList{u"04006381333931"_s};
    QTest::newRow("GTIN-14 con ceros")
        << u"00036000291452"_s << QStringList{u"0036000291452"_s, u"036000291452"_s};
    QTest::newRow("GTIN-14 sin ceros") << u"10036000291459"_s << QStringList{};
    // An eight-digit code is extended to 14 and 13 digits but not to 12.
    QTest::newRow("EAN-8") << u"96385074"_s << QStringList{u"00000096385074"_s, u"0000096385074"_s};
    QTest::newRow("EAN-8 en 13") << u"0000096385074"_s
                                 << QStringList{u"00000096385074"_s, u"96385074"_s};
    // The first eleven digits give 3 × 14 + 16 = 58, so the check digit has to be 2, and 3 is
    // refused.
    QTest::newRow("control equivocado") << u"036000291453"_s << QStringList{};
    QTest::newRow("once cifras") << u"36000291452"_s << QStringList{};
    QTest::newRow("letra") << u"03600029145X"_s << QStringList{};
    // U+0662 is a digit in Unicode and its value, 2, would even match the check digit, so a test
    // for digits in general would let it through.
    QTest::newRow("cifra no ASCII") << u"03600029145\u0662"_s << QStringList{};
    QTest::newRow("vacío") << QString() << QStringList{};
}

void TestCodigos::formasEquivalentes()
{
    QFETCH(QString, codigo);
    QFETCH(QStringList, formas);
    QCOMPARE(FormasEquivalentes(codigo), formas);
}

void TestCodigos::ajustesPesables_data()
{
    QTest::addColumn<QString>("prefijos");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("listados"); // the prefixes on, as "20 21"; empty: off
    QTest::newRow("rango") << u"20-29"_s << QString() << u"1"_s
                           << u"20 21 22 23 24 25 26 27 28 29"_s;
    // An empty format and an empty value setting are accepted and fall back to defaults, and
    // blanks around a prefix are ignored.
    QTest::newRow("lista y blancos") << u" 21, 22 ,28"_s << QString() << QString() << u"21 22 28"_s;
    // "02" appears as "2" because the list is printed from numbers.
    QTest::newRow("mezcla") << u"02,20-21"_s << QString() << u"2"_s << u"2 20 21"_s;
    QTest::newRow("vacío") << u"  "_s << QString() << u"1"_s << QString();
    QTest::newRow("rango al revés") << u"29-20"_s << QString() << u"1"_s << QString();
    QTest::newRow("tres cifras") << u"200"_s << QString() << u"1"_s << QString();
    // One bad part switches the whole setting off; the valid 20 and 21 are not kept.
    QTest::newRow("parte vacía") << u"20,,21"_s << QString() << u"1"_s << QString();
    QTest::newRow("letra") << u"2a"_s << QString() << u"1"_s << QString();
    QTest::newRow("valor desconocido") << u"20"_s << QString() << u"3"_s << QString();
    // Twelve letters, one short of the thirteen digits in the code.
    QTest::newRow("formato corto") << u"20"_s << u"PPIIIIIVVVVC"_s << u"1"_s << QString();
    QTest::newRow("formato sin control al final")
        << u"20"_s << u"PPIIIIICVVVVV"_s << u"1"_s << QString();
    QTest::newRow("formato sin valor") << u"20"_s << u"PPIIIIIIIIIIC"_s << u"1"_s << QString();
    QTest::newRow("formato con otra letra") << u"20"_s << u"PPIIIIIXVVVVC"_s << u"1"_s << QString();
    QTest::newRow("formato de tres prefijos")
        << u"20"_s << u"PPPIIIIVVVVVC"_s << u"1"_s << QString();
    // The split between article and value may move, here four and six digits instead of five and
    // five, as long as the total stays 13.
    QTest::newRow("otro formato") << u"20"_s << u"PPIIIIVVVVVVC"_s << u"1"_s << u"20"_s;
}

void TestCodigos::ajustesPesables()
{
    QFETCH(QString, prefijos);
    QFETCH(QString, formato);
    QFETCH(QString, valor);
    QFETCH(QString, listados);
    const AjustesPesables ajustes = LeerAjustesPesables(prefijos, formato, valor);
    QStringList on;
    for (int p = 0; p < 100; ++p)
        if (ajustes.prefijos.test(std::size_t(p)))
            on << QString::number(p);
    QCOMPARE(on.join(u' '), listados);
}

void TestCodigos::codigoPesable()
{
    const AjustesPesables normal = LeerAjustesPesables(u"20-29"_s, QString(), QString());
    // 20 is the prefix, 12345 the article, 01234 the value and 9 the check digit.
    const std::optional<CodigoPesable> leido = LeerCodigoPesable(u"2012345012349"_s, normal);
    QVERIFY(leido);
    // Zeroing the value changes the checksum, so the last digit is computed again: 11 + 3 × 6 = 29
    // gives 1.
    QCOMPARE(leido->conValorCero, u"2012345000001"_s);
    QCOMPARE(leido->prefijoArticulo, u"2012345"_s);
    QCOMPARE(leido->valor, 1234);

    // Another format: six value digits, the value's own positions zeroed.
    const AjustesPesables seis = LeerAjustesPesables(u"20"_s, u"PPIIIIVVVVVVC"_s, QString());
    const std::optional<CodigoPesable> otro = LeerCodigoPesable(u"2012345012349"_s, seis);
    QVERIFY(otro);
    // The same digits now split into 201234 and 501234; with the value zeroed, 6 + 3 × 6 = 24
    // gives the check digit 6.
    QCOMPARE(otro->conValorCero, u"2012340000006"_s);
    QCOMPARE(otro->prefijoArticulo, u"201234"_s);
    QCOMPARE(otro->valor, 501234);

    QVERIFY(!LeerCodigoPesable(u"2012345012340"_s, normal));            // check digit
    // The check digit is right for these digits, so the prefix alone causes the refusal.
    QVERIFY(!LeerCodigoPesable(u"3012345012348"_s, normal));            // prefix not listed
    QVERIFY(!LeerCodigoPesable(u"012345012349"_s, normal));             // twelve digits
    QVERIFY(!LeerCodigoPesable(u"2012345012349"_s, AjustesPesables{})); // off
}

void TestCodigos::precioDelPeso_data()
{
    QTest::addColumn<qint64>("porKilo"); // ten-thousandths
    QTest::addColumn<qint64>("gramos");
    QTest::addColumn<qint64>("precio"); // ten-thousandths
    QTest::newRow("exacto") << qint64(50000) << qint64(750) << qint64(37500);
    // 5.01 a kilo for half a kilo is 2.505, which becomes 2.51. Rounding halves to the even cent
    // would give 2.50.
    QTest::newRow("medio centavo, hacia arriba") << qint64(50100) << qint64(500) << qint64(25100);
    QTest::newRow("medio centavo impar") << qint64(10000) << qint64(15) << qint64(200);
    // 5.01 × 0.999 is 5.00499, just below the half cent, so it stays at 5.00.
    QTest::newRow("menos de medio") << qint64(50100) << qint64(999) << qint64(50000);
    QTest::newRow("negativo, lejos del cero") << qint64(-50100) << qint64(500) << qint64(-25100);
    QTest::newRow("sin peso") << qint64(50000) << qint64(0) << qint64(0);
    QTest::newRow("precio con cuatro decimales") << qint64(12345) << qint64(1000) << qint64(12300);
    // The product before dividing by 1000 is about 9 × 10^20, beyond 64 bits, although the result
    // fits. The multiplication therefore needs a wider type or another order of steps.
    QTest::newRow("caro y pesado")
        << qint64(9000000000000000) << qint64(99999) << qint64(899991000000000000);
}

void TestCodigos::precioDelPeso()
{
    QFETCH(qint64, porKilo);
    QFETCH(qint64, gramos);
    QFETCH(qint64, precio);
    // The price comes out in whole cents even though amounts carry four decimals: 1.2345 for one
    // kilo gives 1.23.
    QCOMPARE(PrecioDelPeso(Importe::desdeDiezmilesimas(porKilo), gramos).diezmilesimas(), precio);
}

void TestCodigos::kilos()
{
    const QLocale ec(QLocale::Spanish, QLocale::Ecuador);
    QCOMPARE(TextoKilos(750, ec), u"0,750"_s);
    QCOMPARE(TextoKilos(99999, ec), u"99,999"_s);
    // Three decimals are kept, so five grams are not lost; the separator follows the locale, a
    // comma for Ecuador and a point here.
    QCOMPARE(TextoKilos(5, QLocale::c()), u"0.005"_s);
    // One cent is a hundred ten-thousandths, so 1234 cents become 123400.
    QCOMPARE(ImporteDeCentavos(1234).diezmilesimas(), 123400);
    // Beyond an amount's range.
    QVERIFY_THROWS_EXCEPTION(ErrorSistema,
                             PrecioDelPeso(Importe::desdeDiezmilesimas(INT64_MAX), 99999));
}

QTEST_GUILESS_MAIN(TestCodigos)
#include "tst_codigos.moc"
