/*
 * Checks the in-memory price list, from a reset of the whole set of values down to the conversions
 * of a single field. Agregar() appends an empty record and makes it the one Actual() returns, so a
 * record can be filled through either. Every test builds its own objects, so the tests do not
 * depend on their order. The rounding test compares whole ten-thousandths, which keeps binary
 * fractions out of its expected values.
 */
#include "pricing/pricelist/ValoresConsulta.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestListaPrecios : public QObject
{
    Q_OBJECT

private slots:
    void reinicioVacia();
    void registroNuevoTodoNulo();
    void importesACuatroDecimales_data();
    void importesACuatroDecimales();
    void tresRegistrosElTerceroActual();
    void textosLargos();
};

void TestListaPrecios::reinicioVacia()
{
    ValoresConsulta valores;
    // All three values start out different from their reset state, so one that Reiniciar() skipped
    // would show up below.
    valores.rsListaPrecios.Agregar().IdPrecio = 1;
    valores.CostoProducto = 10.5;
    valores.PrecioProducto = 12.35;

    valores.Reiniciar();

    QCOMPARE(valores.rsListaPrecios.Cantidad(), 0);
    // An empty list has no current record: Actual() gives null, so a caller has to test it before
    // use.
    QCOMPARE(valores.rsListaPrecios.Actual(), nullptr);
    QCOMPARE(valores.CostoProducto, 0.0);
    QCOMPARE(valores.PrecioProducto, 0.0);
    QCOMPARE(ListaPrecios::Campos(),
             (QStringList{u"IdPrecio"_s, u"Precio"_s, u"Equiv"_s, u"IdProSer"_s, u"IdDerivado"_s,
                          u"IdTipoC"_s, u"IdTipo"_s, u"TipoP"_s, u"CMin"_s, u"Estado"_s,
                          u"Descripcion"_s, u"Pred"_s, u"TipoPago"_s, u"PrecioBase"_s,
                          u"IdPrecioBase"_s}));
}

void TestListaPrecios::registroNuevoTodoNulo()
{
    ListaPrecios lista;
    lista.Agregar().IdPrecio = 7;
    const RegistroPrecio &r = lista.Agregar();
    // A new record inherits nothing from the one before it.
    QVERIFY(!r.IdPrecio && !r.Precio.has_value() && !r.Equiv.has_value());
    QVERIFY(!r.IdProSer && !r.IdDerivado && !r.IdTipoC && !r.IdTipo && !r.TipoP);
    QVERIFY(!r.CMin && !r.Estado && !r.Descripcion.has_value() && !r.Pred);
    QVERIFY(!r.TipoPago && !r.PrecioBase && !r.IdPrecioBase);
}

void TestListaPrecios::importesACuatroDecimales_data()
{
    QTest::addColumn<double>("escrito");
    QTest::addColumn<qint64>("guardado");
    QTest::newRow("12.34567") << 12.34567 << qint64(123457);
    // 0.00025 is 2.5 ten-thousandths, a tie that goes to the even 2; its neighbours, 123456.7 and
    // -12345.6, go to the nearest.
    QTest::newRow("empate a par") << 0.00025 << qint64(2);
    QTest::newRow("negativo") << -1.23456 << qint64(-12346);
}

void TestListaPrecios::importesACuatroDecimales()
{
    QFETCH(double, escrito);
    QFETCH(qint64, guardado);
    RegistroPrecio r;
    r.Precio = escrito;
    r.Equiv = escrito;
    QCOMPARE(r.Precio.value().diezmilesimas(), guardado);
    QCOMPARE(r.Equiv.value().diezmilesimas(), guardado);
    r.Precio = std::nullopt;
    QVERIFY(!r.Precio.has_value());
}

void TestListaPrecios::tresRegistrosElTerceroActual()
{
    ListaPrecios lista;
    for (qint32 id : {11, 12, 13}) {
        lista.Agregar().IdPrecio = id;
        // The prices are 16.5, 18.0 and 19.5, so the record at index 1 must hold 18.0.
        lista.Actual()->Precio = id * 1.5;
    }
    QCOMPARE(lista.Cantidad(), 3);
    QCOMPARE(lista.Actual()->IdPrecio, 13);
    QCOMPARE(lista.Registro(0).IdPrecio, 11);
    QCOMPARE(lista.Registro(1).Precio.value(), Importe::desdeDouble(18.0));
}

void TestListaPrecios::textosLargos()
{
    RegistroPrecio r;
    // Sixty characters go in and fifty stay: the assignment cuts the text without an error.
    r.Descripcion = QString(60, u'x');
    QCOMPARE(r.Descripcion.value(), QString(50, u'x'));
    // A base amount's text never loses digits.
    r.PrecioBase = u"10000000.00"_s;
    QCOMPARE(r.PrecioBase, u"10000000.00"_s);
}

QTEST_APPLESS_MAIN(TestListaPrecios)
#include "tst_listaprecios.moc"
