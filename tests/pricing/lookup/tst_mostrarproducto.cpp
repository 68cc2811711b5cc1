// The product display: price rows computed into the list and the price box,
// scanned through the real window on the tiny shop.
#include "data/state/mdlPrincipal.h"
#include "gui/controls/CajaTexto.h"
#include "gui/dialog/MostrarMensaje.h"
#include "gui/screen/frmProductos.h"
#include "pricing/FormatoImporte.h"
#include "tests/pricing/lookup/TiendaPrueba.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestMostrarProducto : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void precios_data();
    void precios();
    void formatos_data();
    void formatos();
    void lista();
    void datosSinPrecio();
    void formulaErronea_data();
    void formulaErronea();

private:
    void Escanear(const QString &codigo) { TiendaPrueba::Escanear(*m_ventana, codigo); }

    QTemporaryDir m_dir;
    std::unique_ptr<frmProductos> m_ventana;
};

namespace
{
const auto Espana = u"es_ES"_s;
const auto Guatemala = u"es_GT"_s;

QString Texto(const CampoImporte &campo)
{
    return campo.has_value() ? campo.value().aTexto(QLocale::c()) : u"(vacío)"_s;
}
} // namespace

void TestMostrarProducto::initTestCase()
{
    QVERIFY(m_dir.isValid());
    TiendaPrueba::Crear(m_dir.filePath(u"tienda.db"_s));
}

void TestMostrarProducto::init()
{
    gFormulaPrecio = u"COSTO*(1+GANANCIA)"_s;
    gFormulaGanancia = u"PRECIO/COSTO-1"_s;
    gNoCentavos = false;
    QLocale::setDefault(QLocale(Espana));
    PruebaMensajes::Responder(1);
    PruebaMensajes::Registrar(true);
    PruebaMensajes::Limpiar();
    m_ventana = std::make_unique<frmProductos>();
    m_ventana->show();
    QVERIFY(QTest::qWaitForWindowActive(m_ventana.get()));
}

void TestMostrarProducto::cleanup()
{
    m_ventana.reset();
    gNoCentavos = false;
    QLocale::setDefault(QLocale::c());
}

void TestMostrarProducto::precios_data()
{
    QTest::addColumn<QString>("regional");
    QTest::addColumn<bool>("noCentavos");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("caja");   // txtPrecio
    QTest::addColumn<QString>("precio"); // the last record's Precio

    const auto fila = [](const char *nombre, const QString &regional, bool noCentavos,
                         const QString &codigo, const QString &caja, const QString &precio) {
        QTest::newRow(nombre) << regional << noCentavos << codigo << caja << precio;
    };
    // Price types 1, 2 and 3, on bases of type 1, 2 and 3.
    fila("tipo 1", Espana, false, u"T1"_s, u"25,00\u00A0€"_s, u"25"_s);
    fila("tipo 2", Espana, false, u"T2"_s, u"13,00\u00A0€"_s, u"13"_s);
    fila("10 sobre 100,00", Espana, false, u"T3"_s, u"90,00\u00A0€"_s, u"90"_s);
    fila("5 sobre 10 sobre 200,00", Espana, false, u"T33"_s, u"171,00\u00A0€"_s, u"171"_s);
    fila("5 sobre 10 sobre 200.00", Guatemala, false, u"T33"_s, u"Q171.00"_s, u"171"_s);
    // The stored 200 read as its text is, which has no ASCII digit to read: 0.
    fila("5 sobre 10 sobre 200 en cifras arabigas", u"ar_EG"_s, false, u"T33"_s,
         u"\u0660\u066B\u0660\u0660\u00A0\u062C.\u0645.\u200F"_s, u"0"_s);
    fila("20 sobre margen 50", Espana, false, u"T32"_s, u"12,00\u00A0€"_s, u"12"_s);
    // Stored amounts with cents come back from the lookup in the regional format.
    fila("base de base 199,99", Espana, false, u"CENT"_s, u"170,99\u00A0€"_s, u"170.9905"_s);
    fila("base de base 199.99", Guatemala, false, u"CENT"_s, u"Q170.99"_s, u"170.9905"_s);
    fila("margen de base 12,5", Espana, false, u"MARGEN"_s, u"101,25\u00A0€"_s, u"101.25"_s);
    fila("margen de base 12.5", Guatemala, false, u"MARGEN"_s, u"Q101.25"_s, u"101.25"_s);
    // Five-cent rule: 12.347 cut to 12.34, then 12.35; a type-3 base is not cut first.
    fila("12,347 con centavos", Espana, false, u"NOC"_s, u"12,35\u00A0€"_s, u"12.347"_s);
    fila("12,347 sin centavos", Espana, true, u"NOC"_s, u"12,35\u00A0€"_s, u"12.35"_s);
    fila("base 179,991 sin centavos", Espana, true, u"CENT"_s, u"171,00\u00A0€"_s, u"171"_s);
    fila("5 sobre 10 sobre 200 sin centavos", Espana, true, u"T33"_s, u"171,00\u00A0€"_s, u"171"_s);
    // Half a cent rounds away from zero: 10 % off 10.05 is 9.045, and the
    // base amount 10 * 1.0045 is written as 10,05.
    fila("medio centavo", Espana, false, u"MEDIO"_s, u"9,05\u00A0€"_s, u"9.045"_s);
    fila("medio centavo GT", Guatemala, false, u"MEDIO"_s, u"Q9.05"_s, u"9.045"_s);
    fila("base de medio centavo", Espana, false, u"MEDIOBASE"_s, u"10,05\u00A0€"_s, u"10.05"_s);
    // A margin over a cost of 0 divides by zero: no message, and the price stands.
    fila("costo 0", Espana, false, u"COSTO0"_s, u"5,00\u00A0€"_s, u"5"_s);
    // -2.639 is cut toward zero to -2.63, then moved 2 cents up.
    fila("costo negativo", Espana, false, u"NEGATIVO"_s, u"-2,64\u00A0€"_s, u"-2.639"_s);
    fila("costo negativo sin centavos", Espana, true, u"NEGATIVO"_s, u"-2,61\u00A0€"_s, u"-2.61"_s);
    // 20 % off 0.70 is 0.56 to the cent, though the double falls just below.
    fila("0,56 con centavos", Espana, false, u"CORTE"_s, u"0,56\u00A0€"_s, u"0.56"_s);
    fila("0,56 sin centavos", Espana, true, u"CORTE"_s, u"0,60\u00A0€"_s, u"0.6"_s);
    // The row with the highest IdPrecio of the product's type, not derived.
    fila("varias filas", Espana, false, u"MUCHOS"_s, u"6,00\u00A0€"_s, u"6"_s);
    fila("sin filas", Espana, false, u"SINPRECIO"_s, QString(), u"(vacío)"_s);
    // Thousands and millions.
    fila("mil", Espana, false, u"MIL"_s, u"1000,00\u00A0€"_s, u"1000"_s);
    fila("mil GT", Guatemala, false, u"MIL"_s, u"Q1,000.00"_s, u"1000"_s);
    fila("millon", Espana, false, u"MILLON"_s, u"1.234.567,50\u00A0€"_s, u"1234567.5"_s);
    fila("millon GT", Guatemala, false, u"MILLON"_s, u"Q1,234,567.50"_s, u"1234567.5"_s);
    fila("base de un millon", Espana, false, u"MILLON3"_s, u"1.111.110,75\u00A0€"_s,
         u"1111110.75"_s);
    fila("base de un millon GT", Guatemala, false, u"MILLON3"_s, u"Q1,111,110.75"_s,
         u"1111110.75"_s);
}

void TestMostrarProducto::precios()
{
    QFETCH(QString, regional);
    QFETCH(bool, noCentavos);
    QFETCH(QString, codigo);
    QFETCH(QString, caja);
    QFETCH(QString, precio);
    QLocale::setDefault(QLocale(regional));
    gNoCentavos = noCentavos;
    Escanear(codigo);
    QCOMPARE(m_ventana->txtCodigo->Text(), codigo);
    QCOMPARE(m_ventana->txtPrecio->Text(), caja);
    const RegistroPrecio *actual = m_ventana->Valores.rsListaPrecios.Actual();
    QCOMPARE(actual ? Texto(actual->Precio) : u"(vacío)"_s, precio);
    if (actual)
        QCOMPARE(m_ventana->Valores.PrecioProducto, actual->Precio.value().aDouble());
    QVERIFY(PruebaMensajes::Mostrados().isEmpty());
}

void TestMostrarProducto::formatos_data()
{
    QTest::addColumn<QString>("regional");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("fijo");
    QTest::addColumn<QString>("moneda");
    QTest::newRow("0,5") << Espana << 0.5 << u"0,50"_s << u"0,50\u00A0€"_s;
    QTest::newRow("1000") << Espana << 1000.0 << u"1000,00"_s << u"1000,00\u00A0€"_s;
    QTest::newRow("12345") << Espana << 12345.0 << u"12345,00"_s << u"12.345,00\u00A0€"_s;
    QTest::newRow("1000000") << Espana << 1000000.0 << u"1000000,00"_s << u"1.000.000,00\u00A0€"_s;
    QTest::newRow("-1234567,5") << Espana << -1234567.5 << u"-1234567,50"_s
                                << u"-1.234.567,50\u00A0€"_s;
    QTest::newRow("12345678") << Espana << 12345678.0 << u"12345678,00"_s
                              << u"12.345.678,00\u00A0€"_s;
    QTest::newRow("1234567,5 EC") << u"es_EC"_s << 1234567.5 << u"1234567,50"_s
                                  << u"$1.234.567,50"_s;
    QTest::newRow("1000 GT") << Guatemala << 1000.0 << u"1000.00"_s << u"Q1,000.00"_s;
    QTest::newRow("1000000 GT") << Guatemala << 1000000.0 << u"1000000.00"_s << u"Q1,000,000.00"_s;
    // Half a cent away from zero, whichever side of the tie the double lies on.
    QTest::newRow("1,005") << Espana << 1.005 << u"1,01"_s << u"1,01\u00A0€"_s;
    QTest::newRow("2,675") << Espana << 2.675 << u"2,68"_s << u"2,68\u00A0€"_s;
    QTest::newRow("-2,675") << Espana << -2.675 << u"-2,68"_s << u"-2,68\u00A0€"_s;
    QTest::newRow("0,125") << Espana << 0.125 << u"0,13"_s << u"0,13\u00A0€"_s;
    QTest::newRow("-0,004") << Espana << -0.004 << u"0,00"_s << u"0,00\u00A0€"_s;
    QTest::newRow("999999,995") << Espana << 999999.995 << u"1000000,00"_s
                                << u"1.000.000,00\u00A0€"_s;
    QTest::newRow("1,045 US") << u"en_US"_s << 1.045 << u"1.05"_s << u"$1.05"_s;
    // A currency without cents is rounded once, to whole units.
    QTest::newRow("1234,495 CL") << u"es_CL"_s << 1234.495 << u"1234,50"_s << u"$1.234"_s;
}

void TestMostrarProducto::formatos()
{
    QFETCH(QString, regional);
    QFETCH(double, valor);
    QFETCH(QString, fijo);
    QFETCH(QString, moneda);
    const QLocale locale(regional);
    QCOMPARE(TextoFijo(valor, locale), fijo);
    QCOMPARE(TextoMoneda(valor, locale), moneda);
    // The Fixed text reads back as the amount it shows.
    const std::optional<double> leido = LeerFijo(fijo, locale);
    QVERIFY(leido);
    QCOMPARE(TextoFijo(*leido, locale), fijo);
}

void TestMostrarProducto::lista()
{
    Escanear(u"LISTA"_s);
    const ListaPrecios &lista = m_ventana->Valores.rsListaPrecios;
    QCOMPARE(lista.Cantidad(), 3);
    struct Esperado {
        qint32 IdPrecio;
        QString Precio, Equiv;
        std::optional<QString> PrecioBase;
        qint32 IdPrecioBase;
        qint16 TipoPago;
        qint32 Pred;
    };
    const Esperado esperados[] = {
        {230, u"25"_s, u"25"_s, std::nullopt, 0, 0, -1}, // margin (25 / 20 - 1) * 100
        {231, u"22.5"_s, u"10"_s, u"25,00"_s, 230, 2, 0},
        {232, u"26"_s, u"30"_s, std::nullopt, 0, 1, 0},
    };
    for (qsizetype i = 0; i < lista.Cantidad(); ++i) {
        const RegistroPrecio &r = lista.Registro(i);
        const Esperado &e = esperados[i];
        QCOMPARE(r.IdPrecio, e.IdPrecio);
        QCOMPARE(Texto(r.Precio), e.Precio);
        QCOMPARE(Texto(r.Equiv), e.Equiv);
        QCOMPARE(r.PrecioBase, e.PrecioBase);
        QCOMPARE(r.IdPrecioBase, e.IdPrecioBase);
        QCOMPARE(r.TipoPago, e.TipoPago);
        QCOMPARE(r.Pred, e.Pred);
        QCOMPARE(r.IdProSer, 23);
        QCOMPARE(r.IdDerivado, 0);
        QCOMPARE(r.IdTipo, 1);
    }
    QCOMPARE(lista.Registro(1).Descripcion.valor(), std::optional<QString>(u"Mayorista"_s));
    QCOMPARE(lista.Registro(1).TipoP, 3);
    QCOMPARE(m_ventana->txtPrecio->Text(), u"26,00\u00A0€"_s);
    QCOMPARE(m_ventana->Valores.PrecioProducto, 26.0);
}

void TestMostrarProducto::datosSinPrecio()
{
    // Rows that give no price leave their Precio empty and the price box on
    // the last row that had one; nothing is reported.
    Escanear(u"RAROS"_s);
    const ListaPrecios &lista = m_ventana->Valores.rsListaPrecios;
    QCOMPARE(lista.Cantidad(), 6);
    QCOMPARE(Texto(lista.Registro(0).Precio), u"4"_s);
    for (qsizetype i = 1; i < lista.Cantidad(); ++i)
        QVERIFY2(!lista.Registro(i).Precio.has_value(),
                 qPrintable(lista.Registro(i).Descripcion.value()));
    QCOMPARE(lista.Registro(1).IdPrecioBase, 0);          // Pred 0: no base
    QCOMPARE(lista.Registro(3).IdPrecioBase, 999);        // a base that is not there
    QCOMPARE(lista.Registro(4).PrecioBase, std::nullopt); // a base whose own base is NULL
    QCOMPARE(lista.Registro(5).PrecioBase, std::optional(QString())); // a base of NULL price
    QCOMPARE(m_ventana->txtPrecio->Text(), u"4,00\u00A0€"_s);
    QCOMPARE(m_ventana->Valores.PrecioProducto, 4.0);
    QVERIFY(PruebaMensajes::Mostrados().isEmpty());
}

void TestMostrarProducto::formulaErronea_data()
{
    QTest::addColumn<QString>("precio");
    QTest::addColumn<QString>("ganancia");
    QTest::addColumn<int>("mensajes");
    QTest::newRow("sintaxis") << u"COSTO*(1+"_s << u"PRECIO/"_s << 2;
    // Evaluated, but to no number: for the price the same error, never a
    // price of 0 without a word; the margin row's stored price stands.
    QTest::newRow("division por cero")
        << u"COSTO/(COSTO-COSTO)"_s << u"PRECIO/(COSTO-COSTO)"_s << 1;
    QTest::newRow("cero entre cero")
        << u"(COSTO-COSTO)/(COSTO-COSTO)"_s << u"(PRECIO-PRECIO)/(COSTO-COSTO)"_s << 1;
}

void TestMostrarProducto::formulaErronea()
{
    // One message for each row of type 1 or 2 whose formula fails; none for
    // the type-3 rows, one of them on a base of type 2 computed with the
    // same formula.
    QFETCH(QString, precio);
    QFETCH(QString, ganancia);
    QFETCH(int, mensajes);
    gFormulaPrecio = precio;
    gFormulaGanancia = ganancia;
    Escanear(u"FORMULAS"_s);
    const QList<PruebaMensajes::Registro> mostrados = PruebaMensajes::Mostrados();
    QCOMPARE(mostrados.size(), mensajes);
    for (const PruebaMensajes::Registro &m : mostrados) {
        QCOMPARE(m.mensaje, u"Error en fórmula."_s);
        QCOMPARE(m.botones, 48);
        QCOMPARE(m.titulo, QString());
    }
    // The rows keep what the evaluator gave, and the loop went on.
    const ListaPrecios &lista = m_ventana->Valores.rsListaPrecios;
    QCOMPARE(lista.Cantidad(), 4);
    QCOMPARE(Texto(lista.Registro(0).Equiv), u"0"_s);
    QCOMPARE(Texto(lista.Registro(1).Precio), u"0"_s);
    QCOMPARE(Texto(lista.Registro(2).Precio), u"22.5"_s);
    QCOMPARE(m_ventana->txtPrecio->Text(), u"0,00\u00A0€"_s);

    PruebaMensajes::Limpiar();
    gFormulaPrecio = u"COSTO*(1+GANANCIA)"_s;
    gFormulaGanancia = u"PRECIO/COSTO-1"_s;
    Escanear(u"FORMULAS"_s);
    QVERIFY(PruebaMensajes::Mostrados().isEmpty());
    QCOMPARE(m_ventana->txtPrecio->Text(), u"11,70\u00A0€"_s); // 10 * 1.3 less 10 %
}

QTEST_MAIN(TestMostrarProducto)
#include "tst_mostrarproducto.moc"
