/*
 * Checks the data of the built demo database and the encoding of its message file. initTestCase
 * opens the database once, read-only, and the later tests query that one connection through
 * consulta. They cover the columns of the product view, the check digits of the barcodes, the
 * kinds of price and the stored formulas, which are evaluated with muParser. If the opening fails,
 * Qt Test skips the rest.
 */
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QTest>
#include <muParser.h>

using namespace Qt::StringLiterals;

// The demo shop as the build leaves it next to the program.
class TestDemo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void vistaDeProductos();
    void codigosDeBarras();
    void preciosDeTodosLosTipos();
    void formulas();
    void mensajeEnWindows1252();

private:
    QSqlQuery consulta(const QString &sql);
    QSqlDatabase m_bd;
};

void TestDemo::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(DEMO_BD)));
    m_bd = QSqlDatabase::addDatabase(u"QSQLITE"_s);
    m_bd.setDatabaseName(QStringLiteral(DEMO_BD));
    // Has to be set before open() to take effect. Read-only, the tests cannot alter the file the
    // build produced.
    m_bd.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
    QVERIFY2(m_bd.open(), qPrintable(m_bd.lastError().text()));
}

// The result stands before its first row, so callers must call next() before they read a value.
QSqlQuery TestDemo::consulta(const QString &sql)
{
    QSqlQuery q(m_bd);
    // QVERIFY cannot be used in a function that returns a value, so a bad query ends the whole
    // test program with its text and error.
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return q;
}

void TestDemo::vistaDeProductos()
{
    QSqlQuery q =
        consulta(u"select * from VWProductos where CodBar = '7864521000016' and Estado = 1"_s);
    const QStringList columnas = {u"IdTipo"_s,      u"IdFamilia"_s,  u"Familia"_s, u"IdMarca"_s,
                                  u"Marca"_s,       u"IdProducto"_s, u"Codigo"_s,  u"Producto"_s,
                                  u"Descripcion"_s, u"Costo"_s,      u"UBase"_s,   u"Estado"_s,
                                  u"CodBar"_s,      u"Valor1"_s};
    QStringList vistas;
    for (int i = 0; i < q.record().count(); ++i)
        vistas << q.record().fieldName(i);
    // Compares names and order, so a column that is added, renamed or moved in the view fails
    // here.
    QCOMPARE(vistas, columnas);
    QVERIFY(q.next());
    QCOMPARE(q.value(u"Producto"_s).toString(), u"Arroz blanco 2 kg"_s);
    QCOMPARE(q.value(u"Familia"_s).toString(), u"Abarrotes"_s);
    QCOMPARE(q.value(u"Marca"_s).toString(), u"Sol de Oro"_s);
    QVERIFY(!q.next());

    // In SQLite `Estado = 1` gives 1 or 0, so the sum counts the enabled articles: with 21
    // articles it must be 20.
    q = consulta(u"select count(*), sum(Estado = 1) from VWProductos"_s);
    QVERIFY(q.next());
    QVERIFY(q.value(0).toInt() >= 20);
    QCOMPARE(q.value(1).toInt(), q.value(0).toInt() - 1); // one article disabled
}

void TestDemo::codigosDeBarras()
{
    QSqlQuery q = consulta(u"select CodBar from Productos"_s);
    QSet<QString> vistos;
    while (q.next()) {
        const QString codigo = q.value(0).toString();
        QCOMPARE(codigo.size(), 13);
        int suma = 0;
        // The EAN-13 check digit: the first 12 digits weigh 1 and 3 in turn. For 7864521000016
        // that is 19 + 3 * 15 = 64, and 10 - 4 = 6, the last digit. The outer % 10 below turns a
        // 10 into 0 when the sum ends in 0.
        for (int i = 0; i < 12; ++i)
            suma += codigo[i].digitValue() * (i % 2 ? 3 : 1);
        QCOMPARE(codigo[12].digitValue(), (10 - suma % 10) % 10);
        QVERIFY2(!vistos.contains(codigo), qPrintable(codigo));
        vistos.insert(codigo);
    }
}

void TestDemo::preciosDeTodosLosTipos()
{
    // The product display's price query, for every article.
    const QString sql = u"Select Precios.IdPrecio, Precio, IdProSer, IdDerivado, IdTipoC, IdTipo, "
                        "TipoP, CMin, Estado, Descripcion, Case Pred When -1 then -1 Else 0 end "
                        "Pred, TipoPago, Case Pred When -1 then -1 else Pred end IdPrecioBase, "
                        "PrecioBase, TipoPPrecioBase, IdPrecioBase2 From Precios LEFT JOIN "
                        "(Select IdPrecio, Precio as PrecioBase, TipoP as TipoPPrecioBase, Pred as "
                        "IdPrecioBase2 From Precios) PreciosBase ON Precios.Pred = "
                        "PreciosBase.IdPrecio Where IdProSer = %1 AND IdDerivado = 0 and IdTipo = "
                        "%2 ORDER BY Precios.IdPrecio"_s;
    // Collects a tag for each kind of price met. The loop at the end requires a fixed list of
    // them, so the demo data cannot lose a kind unnoticed.
    QSet<QString> casos;
    QSqlQuery productos = consulta(u"select IdProducto, IdTipo from VWProductos"_s);
    while (productos.next()) {
        QSqlQuery q = consulta(sql.arg(productos.value(0).toInt()).arg(productos.value(1).toInt()));
        int filas = 0;
        while (q.next()) {
            ++filas;
            const int base = q.value(u"IdPrecioBase"_s).toInt();
            casos << u"tipo %1"_s.arg(q.value(u"TipoP"_s).toInt());
            // -1 and 0 name no base price, so there is no joined row to check.
            if (base == -1 || base == 0) {
                casos << u"pred %1"_s.arg(base);
                continue;
            }
            // The LEFT JOIN leaves this column null when Pred names a price that is not in the
            // table.
            QVERIFY(!q.value(u"TipoPPrecioBase"_s).isNull()); // the base exists
            const int tipoBase = q.value(u"TipoPPrecioBase"_s).toInt();
            casos << u"base %1"_s.arg(tipoBase);
            // A base of type 3 has a base of its own. IdPrecioBase2 is the Pred of the base row,
            // so this query follows the chain one step further.
            if (tipoBase == 3) {
                QSqlQuery b = consulta(u"select TipoP from Precios where IdPrecio = %1"_s.arg(
                    q.value(u"IdPrecioBase2"_s).toInt()));
                QVERIFY(b.next());
                casos << u"base 3 sobre %1"_s.arg(b.value(0).toInt());
            }
        }
        // An article without any price would otherwise pass, as the inner loop would not run.
        QVERIFY(filas > 0);
    }
    for (const QString &c : {u"tipo 1"_s, u"tipo 2"_s, u"tipo 3"_s, u"pred -1"_s, u"pred 0"_s,
                             u"base 1"_s, u"base 2"_s, u"base 3"_s, u"base 3 sobre 1"_s})
        QVERIFY2(casos.contains(c), qPrintable(c));
}

void TestDemo::formulas()
{
    // A missing key gives an empty string, which fails the comparisons below.
    auto valor = [this](const char16_t *clave) {
        QSqlQuery q =
            consulta(u"select Valor from Preferencias where Propiedad = '%1'"_s.arg(clave));
        return q.next() ? q.value(0).toString() : QString();
    };
    QCOMPARE(valor(u"ImpuestoVentas"), u"12"_s);
    QCOMPARE(valor(u"NoCentavos"), u"1"_s);
    QCOMPARE(valor(u"Familias"), u"1"_s);
    QCOMPARE(valor(u"DescripFamilias"), u"Departamento"_s);
    QCOMPARE(valor(u"DescripMarcas"), u"Marca"_s);

    // The margin formula undoes the price formula.
    double costo = 2.0, ganancia = 0.3, precio = 0, impuesto = 0.12;
    mu::Parser p;
    // muParser keeps the addresses, not the values. A variable changed later is seen by the next
    // Eval(), and all four must outlive the parser's use.
    p.DefineVar("COSTO", &costo);
    p.DefineVar("GANANCIA", &ganancia);
    p.DefineVar("PRECIO", &precio);
    p.DefineVar("IMPUESTO", &impuesto);
    p.SetExpr(valor(u"FormulaPrecio").toStdString());
    // Stored in the bound variable, so the second formula starts from this result: 2.0 * 1.3 *
    // 1.12 = 2.912 must lead back to a margin of 0.3, within rounding.
    precio = p.Eval();
    QCOMPARE(precio, 2.0 * 1.3 * 1.12);
    p.SetExpr(valor(u"FormulaGanancia").toStdString());
    QVERIFY(qAbs(p.Eval() - 0.3) < 1e-12);
}

void TestDemo::mensajeEnWindows1252()
{
    QFile f(QStringLiteral(DEMO_MENSAJE));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.endsWith("\r\n"));
    // Equal counts mean that each line feed has its carriage return.
    QVERIFY(!bytes.contains("\n\n") && bytes.count('\n') == bytes.count("\r\n"));
    QStringDecoder utf8(QStringDecoder::Utf8);
    // decode() does its work only when its result is converted to a QString, so this variable is
    // needed for hasError() to have anything to report.
    const QString comoUtf8 = utf8.decode(bytes);
    Q_UNUSED(comoUtf8);
    QVERIFY(utf8.hasError());                      // not UTF-8: the accents are single bytes
    QStringDecoder latin1(QStringDecoder::Latin1); // agrees with 1252 for these letters
    const QString texto = latin1.decode(bytes);
    QVERIFY(texto.contains(u"sábado"_s));
    QVERIFY(texto.contains(u"¡Bienvenidos"_s));
}

QTEST_GUILESS_MAIN(TestDemo)
#include "tst_demo.moc"
