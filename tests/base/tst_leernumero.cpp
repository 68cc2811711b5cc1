/*
 * Checks LeerNumeroInicial, which reads the number a text starts with and ignores what follows it.
 * Text without a leading number gives 0 instead of an error; only a value too large for a double
 * raises one. The table covers the grammar case by case, and two further slots cover overflow and
 * independence from the locale.
 */
#include "base/ErrorSistema.h"
#include "base/LeerNumero.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestLeerNumero : public QObject
{
    Q_OBJECT

private slots:
    void casos_data();
    void casos();
    void desbordamiento();
    void independienteDelIdioma();
};

void TestLeerNumero::casos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("valor");
    QTest::newRow("entero") << u"12"_s << 12.0;
    QTest::newRow("decimal") << u"12.5"_s << 12.5;
    // Reading stops at the comma, so the 5 is lost.
    QTest::newRow("coma no es decimal") << u"12,5"_s << 12.0;
    QTest::newRow("porcentaje") << u"15%"_s << 15.0;
    QTest::newRow("vacio") << QString() << 0.0;
    QTest::newRow("sin digitos") << u"doce"_s << 0.0;
    QTest::newRow("solo punto") << u"."_s << 0.0;
    QTest::newRow("solo signo") << u"-"_s << 0.0;
    QTest::newRow("punto inicial") << u".25"_s << 0.25;
    QTest::newRow("punto final") << u"7."_s << 7.0;
    QTest::newRow("segundo punto para") << u"1.2.3"_s << 1.2;
    QTest::newRow("negativo") << u"-3.5"_s << -3.5;
    QTest::newRow("positivo") << u"+4"_s << 4.0;
    QTest::newRow("doble signo") << u"--4"_s << 0.0;
    QTest::newRow("blancos delante y detras") << u"  \t\n 8 "_s << 8.0;
    // Blanks, tabs and line feeds are dropped even inside a number: the digits join up as 1234.
    // The carriage return and the no-break space further down are not dropped; they end the
    // reading before any digit.
    QTest::newRow("blancos entre digitos") << u"1 2\t3\n4"_s << 1234.0;
    QTest::newRow("blanco tras el signo") << u"- 5"_s << -5.0;
    QTest::newRow("retorno de carro no se salta") << u"\r5"_s << 0.0;
    QTest::newRow("no rompible no se salta") << u"\u00A05"_s << 0.0;
    QTest::newRow("exponente") << u"1.5E3"_s << 1500.0;
    QTest::newRow("exponente minuscula") << u"2e2"_s << 200.0;
    QTest::newRow("exponente negativo") << u"25E-1"_s << 2.5;
    QTest::newRow("exponente con signo mas") << u"3E+2"_s << 300.0;
    QTest::newRow("exponente D") << u"4D1"_s << 40.0;
    // An exponent mark with no digits after it is left out, and the mantissa stands: 6, not 0.
    QTest::newRow("exponente sin digitos") << u"6E"_s << 6.0;
    QTest::newRow("exponente solo signo") << u"6E-x"_s << 6.0;
    QTest::newRow("exponente con blancos") << u"1 E 2"_s << 100.0;
    QTest::newRow("E sin mantisa") << u"E5"_s << 0.0;
    // 1 times 16 plus 15 is 31. After &H or &O the digits are whole: a point ends them, so &H10.5
    // is 16.
    QTest::newRow("hexadecimal") << u"&H1F"_s << 31.0;
    QTest::newRow("hexadecimal minuscula") << u"&hff"_s << 255.0;
    QTest::newRow("hexadecimal para en G") << u"&H1G"_s << 1.0;
    QTest::newRow("hexadecimal sin digitos") << u"&H"_s << 0.0;
    QTest::newRow("hexadecimal sin decimales") << u"&H10.5"_s << 16.0;
    QTest::newRow("octal") << u"&O17"_s << 15.0;
    QTest::newRow("octal para en 8") << u"&o78"_s << 7.0;
    // Without H or O the ampersand starts no number, and the 12 behind it is not read.
    QTest::newRow("ampersand solo") << u"&12"_s << 0.0;
    QTest::newRow("hexadecimal tras blancos") << u" & H 1 0"_s << 16.0;
    QTest::newRow("cero a la izquierda") << u"0012"_s << 12.0;
    QTest::newRow("texto tras el numero") << u"12 pesos"_s << 12.0;
    // U+0661 is a digit to Unicode; only ASCII digits count here.
    QTest::newRow("digitos arabes no cuentan") << u"\u0661"_s << 0.0;
}

void TestLeerNumero::casos()
{
    QFETCH(QString, texto);
    QFETCH(double, valor);
    QCOMPARE(LeerNumeroInicial(texto), valor);
}

void TestLeerNumero::desbordamiento()
{
    // The hexadecimal case is about 2^1200, past the double's limit near 2^1024, so the error is
    // not confined to decimal exponents.
    for (const QString &t : {u"1E400"_s, u"-1E400"_s, u"&H"_s + QString(300, u'F')}) {
        try {
            LeerNumeroInicial(t);
            QFAIL(qPrintable(t));
        } catch (const ErrorSistema &e) {
            QCOMPARE(e.numero(), NumeroError::Desbordamiento);
        }
    }
    // Too small is no error: the value sinks to 0.
    QCOMPARE(LeerNumeroInicial(u"1E-400"_s), 0.0);
}

void TestLeerNumero::independienteDelIdioma()
{
    // Qt's default locale and the C library's are separate, and either could make the comma the
    // decimal sign, so both are switched. Both are process-wide and are put back for whatever runs
    // next.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    std::setlocale(LC_ALL, "es_ES.UTF-8");
    QCOMPARE(LeerNumeroInicial(u"12.5"_s), 12.5);
    QCOMPARE(LeerNumeroInicial(u"12,5"_s), 12.0);
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(antes);
}

QTEST_GUILESS_MAIN(TestLeerNumero)
#include "tst_leernumero.moc"
