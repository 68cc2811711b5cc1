#include "pricing/FormatoImporte.h"

#include <QLocale>
#include <QTest>
#include <private/qlocale_p.h>

using namespace Qt::StringLiterals;

namespace
{
// The system's regional settings as Qt reads them on Windows: the system
// writes currency amounts itself, with the decimals of its own settings, and
// no precision Qt asks for reaches it.
class SistemaComoWindows : public QSystemLocale
{
public:
    SistemaComoWindows(const QString &nombre, int decimalesSistema)
        : m_locale(nombre), m_decimales(decimalesSistema)
    {
    }
    QLocale fallbackLocale() const override { return m_locale; }
    QVariant query(QueryType tipo, QVariant entrada) const override
    {
        if (tipo != CurrencyToString)
            return QVariant();
        const auto argumento = entrada.value<CurrencyToStringArgument>();
        return m_locale.toCurrencyString(argumento.value.toDouble(), argumento.symbol, m_decimales);
    }

private:
    const QLocale m_locale;
    const int m_decimales;
};
} // namespace

class TestFormatoImporte : public QObject
{
    Q_OBJECT

private slots:
    void decimales_data();
    void decimales();
    void monedaDelSistema_data();
    void monedaDelSistema();
};

// Amounts read on their fifteen digits, whether or not they already are a
// number of cents: Fixed text, cut to cents, and the price box's text.
void TestFormatoImporte::decimales_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("fijo");
    QTest::addColumn<qint64>("cortado"); // ten-thousandths
    QTest::addColumn<QString>("moneda");
    const auto fila = [](const char *nombre, double valor, const QString &fijo, qint64 cortado,
                         const QString &moneda) {
        QTest::newRow(nombre) << valor << fijo << cortado << moneda;
    };
    fila("cents", 12.34, u"12,34"_s, 123400, u"12,34\u00A0€"_s);
    fila("whole", 30, u"30,00"_s, 300000, u"30,00\u00A0€"_s);
    fila("just below a cent", 0.7 * 0.8, u"0,56"_s, 5600, u"0,56\u00A0€"_s);
    fila("half a cent", 9.045, u"9,05"_s, 90400, u"9,05\u00A0€"_s);
    fila("sum of tenths", 0.1 + 0.2, u"0,30"_s, 3000, u"0,30\u00A0€"_s);
    fila("below every cent", 0.004, u"0,00"_s, 0, u"0,00\u00A0€"_s);
    fila("negative", -2.5, u"-2,50"_s, -25000, u"-2,50\u00A0€"_s);
    fila("negative zero", -0.0, u"0,00"_s, 0, u"0,00\u00A0€"_s);
    // The double of 9999999999999.99 times 10^4 is 99999999999999904.
    fila("fifteen digits", 9999999999999.99, u"9999999999999,99"_s, 99999999999999904,
         u"9.999.999.999.999,99\u00A0€"_s);
    // Its fifteen digits reach no cent: the value is kept as it is.
    fila("sixteen digits", 99999999999999.99, u"99999999999999,98"_s, 999999999999999872,
         u"99.999.999.999.999,98\u00A0€"_s);
}

void TestFormatoImporte::decimales()
{
    QFETCH(double, valor);
    QFETCH(QString, fijo);
    QFETCH(qint64, cortado);
    QFETCH(QString, moneda);
    const QLocale espana(u"es_ES"_s);
    QCOMPARE(TextoFijo(valor, espana), fijo);
    QCOMPARE(CortarCentavos(valor).diezmilesimas(), cortado);
    QCOMPARE(TextoMoneda(valor, espana), moneda);
}

void TestFormatoImporte::monedaDelSistema_data()
{
    QTest::addColumn<QString>("regional");
    QTest::addColumn<int>("decimalesSistema");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("moneda");
    QTest::addColumn<qint64>("importe"); // ten-thousandths
    QTest::newRow("0.85 US") << u"en_US"_s << 2 << 0.85 << u"$0.85"_s << qint64(8500);
    QTest::newRow("2.70 US") << u"en_US"_s << 2 << 2.7 << u"$2.70"_s << qint64(27000);
    QTest::newRow("0,45 EC") << u"es_EC"_s << 2 << 0.45 << u"$0,45"_s << qint64(4500);
    QTest::newRow("4,148 EC") << u"es_EC"_s << 2 << 4.148 << u"$4,15"_s << qint64(41500);
    // After a currency with cents, one without: whole units, rounded once.
    QTest::newRow("1234,495 CL") << u"es_CL"_s << 0 << 1234.495 << u"$1.234"_s << qint64(12340000);
    QTest::newRow("1,005 ES") << u"es_ES"_s << 2 << 1.005 << u"1,01\u00A0€"_s << qint64(10100);
}

// Each row is a different system: the price shows the currency's cents, and
// the amount said is the one shown.
void TestFormatoImporte::monedaDelSistema()
{
    QFETCH(QString, regional);
    QFETCH(int, decimalesSistema);
    QFETCH(double, valor);
    QFETCH(QString, moneda);
    QFETCH(qint64, importe);
    const SistemaComoWindows sistema(regional, decimalesSistema);
    const QLocale local = QLocale::system();
    QCOMPARE(local.name(), regional);
    QCOMPARE(TextoMoneda(valor, local), moneda);
    QCOMPARE(ImporteMoneda(valor, local).diezmilesimas(), importe);
}

QTEST_GUILESS_MAIN(TestFormatoImporte)
#include "tst_formatoimporte.moc"
