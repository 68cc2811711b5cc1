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
    void monedaDelSistema_data();
    void monedaDelSistema();
};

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
