// The lookup's value, without a window: a code in, the article out; and the
// window's boxes at the moments the lookup stops in its middle.
#include "base/ErrorSistema.h"
#include "data/database/BaseDatos.h"
#include "data/state/mdlPrincipal.h"
#include "gui/controls/CajaTexto.h"
#include "gui/dialog/MostrarMensaje.h"
#include "gui/dialog/frmMsg.h"
#include "gui/screen/frmProductos.h"
#include "pricing/lookup/BusquedaProducto.h"
#include "tests/data/database/SqlitePrueba.h"
#include "tests/pricing/lookup/TiendaPrueba.h"

#include <QCheckBox>
#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using Parada = BusquedaProducto::Parada;

class TestArticuloConsultado : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void valor_data();
    void valor();
    void avisoDeFormula();
    void fallo();

private:
    QTemporaryDir m_dir;
};

void TestArticuloConsultado::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestArticuloConsultado::init()
{
    TiendaPrueba::Crear(m_dir.filePath(u"tienda.db"_s));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    gFormulaPrecio = u"COSTO*(1+GANANCIA)"_s;
    gFormulaGanancia = u"PRECIO/COSTO-1"_s;
    PruebaMensajes::Responder(1);
    PruebaMensajes::Limpiar();
}

void TestArticuloConsultado::valor_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("encontrado");
    QTest::addColumn<QStringList>("textos"); // familia, marca, codigo, producto, descripcion
    QTest::addColumn<QString>("precio");     // the price box's text; "-" for none
    QTest::addColumn<double>("importe");
    const auto sin = QStringList(5, QString());
    QTest::newRow("fixed price") << u"T1"_s << true
                                 << QStringList{u"Abarrotes"_s, u"Sol de Oro"_s, u"T1"_s,
                                                u"Precio fijo"_s, u"Tipo 1"_s}
                                 << u"25,00\u00A0€"_s << 25.0;
    // The last priced row is the one shown: 100 less 10 %.
    QTest::newRow("discount row last")
        << u"T3"_s << true
        << QStringList{u"Lácteos"_s, u"La Campiña"_s, u"T3"_s, u"Descuento"_s, u"Tipo 3 sobre 1"_s}
        << u"90,00\u00A0€"_s << 90.0;
    QTest::newRow("no price row") << u"SINPRECIO"_s << true
                                  << QStringList{u"Limpieza"_s, u"Nieve Pura"_s, u"SINPRECIO"_s,
                                                 u"Sin precios"_s, u"Nada"_s}
                                  << u"-"_s << 0.0;
    QTest::newRow("NULL texts") << u"NULOS"_s << true
                                << QStringList{QString(), QString(), u"NULOS"_s, QString(),
                                               QString()}
                                << u"0,00\u00A0€"_s << 0.0;
    QTest::newRow("disabled") << u"OFF"_s << false << sin << u"-"_s << 0.0;
    QTest::newRow("unknown") << u"NADA"_s << false << sin << u"-"_s << 0.0;
}

void TestArticuloConsultado::valor()
{
    QFETCH(QString, codigo);
    QFETCH(bool, encontrado);
    QFETCH(QStringList, textos);
    QFETCH(QString, precio);
    QFETCH(double, importe);
    BusquedaProducto busqueda;
    int avisos = 0;
    const ArticuloConsultado a = busqueda.Buscar(codigo, [&](const auto &, auto) { ++avisos; });
    QCOMPARE(a.encontrado, encontrado);
    QCOMPARE(QStringList({a.familia, a.marca, a.codigo, a.producto, a.descripcion}), textos);
    QCOMPARE(a.habil, encontrado);
    QCOMPARE(a.precio ? a.precio->texto : u"-"_s, precio);
    QCOMPARE(a.precio ? a.precio->importe : 0.0, importe);
    QCOMPARE(a.errorFormula, false);
    QCOMPARE(avisos, 0);
    // The evaluator's variables read the lookup's own values.
    busqueda.AwkPrecio().setExpresion(u"COSTO"_s);
    QCOMPARE(busqueda.AwkPrecio().Resultado(), busqueda.Valores().CostoProducto);
}

void TestArticuloConsultado::avisoDeFormula()
{
    // LISTA's rows: 230 priced 25, 231 10 % off it, 232 of type 2 whose
    // formula is wrong. The message comes over the article's boxes as the
    // rows before left them: row 231's price, not the article's before.
    gFormulaPrecio = u"COSTO*(1+"_s;
    frmProductos w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TiendaPrueba::Escanear(w, u"T1"_s);
    QStringList vistos;
    PruebaMensajes::Responder(std::nullopt);
    PruebaMensajes::AlMostrar([&](frmMsg &dialogo) {
        vistos << w.txtProducto->Text() + u'|' + w.txtDescripcion->Text() + u'|' +
                      w.txtPrecio->Text();
        dialogo.close();
    });
    TiendaPrueba::Escanear(w, u"LISTA"_s);
    PruebaMensajes::AlMostrar(nullptr);
    QCOMPARE(vistos, QStringList({u"Precios en lista|Lista|22,50\u00A0€"_s}));
    PruebaMensajes::Limpiar();

    // Rows 240 (type 1) and 241 (type 2) of FORMULAS each find a wrong
    // formula: two stops, the first before any price, the second with row
    // 240's. The first shows no price, not the one LISTA left. While the
    // message waits, the lookup holds no read of the file: the shop's other
    // programs can write it.
    gFormulaGanancia = u"PRECIO/"_s;
    QVERIFY(!w.txtPrecio->Text().isEmpty());
    vistos.clear();
    PruebaMensajes::AlMostrar([&](frmMsg &dialogo) {
        vistos << w.txtProducto->Text() + u'|' + w.txtPrecio->Text();
        QVERIFY(SqlitePrueba::Escribible(m_dir.filePath(u"tienda.db"_s)));
        dialogo.close();
    });
    TiendaPrueba::Escanear(w, u"FORMULAS"_s);
    PruebaMensajes::AlMostrar(nullptr);
    QCOMPARE(vistos, QStringList({u"Fórmulas|"_s, u"Fórmulas|25,00\u00A0€"_s}));
    PruebaMensajes::Limpiar();

    // Without the window: the same two stops, and the value says so.
    QList<std::optional<double>> precios;
    BusquedaProducto busqueda;
    const ArticuloConsultado a =
        busqueda.Buscar(u"FORMULAS"_s, [&](const ArticuloConsultado &hastaAhora, Parada parada) {
            QCOMPARE(parada, Parada::ErrorFormula);
            QCOMPARE(hastaAhora.producto, u"Fórmulas"_s);
            precios << (hastaAhora.precio ? std::optional(hastaAhora.precio->importe)
                                          : std::nullopt);
        });
    QCOMPARE(precios, (QList<std::optional<double>>{std::nullopt, 25.0}));
    QVERIFY(a.errorFormula);
    QCOMPARE(a.precio->texto, u"0,00\u00A0€"_s);
}

void TestArticuloConsultado::fallo()
{
    frmProductos w;
    const auto escanear = [&w](const QString &codigo) {
        w.txtCodBar->setText(codigo);
        w.txtCodBar_KeyPress(13);
    };
    escanear(u"T2"_s);
    QCOMPARE(w.txtPrecio->Text(), u"13,00\u00A0€"_s);
    const auto conectar = [this] {
        ConectarBD(m_dir.filePath(u"tienda.db"_s), QString(), [] {
            AjustesBD a;
            a.proveedor = u"SQLite"_s;
            return a;
        }());
    };

    // The price statement fails after the article was read: the boxes show
    // the article behind the error, which goes on to the caller, and none of
    // the article before, its price included.
    QSqlQuery(gConexion()).exec(u"DROP TABLE Precios"_s);
    conectar();
    std::optional<Parada> parada;
    BusquedaProducto busqueda;
    QVERIFY_THROWS_EXCEPTION(ErrorSistema,
                             busqueda.Buscar(u"T1"_s, [&](const ArticuloConsultado &a, Parada p) {
                                 QCOMPARE(a.producto, u"Precio fijo"_s);
                                 parada = p;
                             }));
    QCOMPARE(parada, std::optional(Parada::Fallo));

    QVERIFY_THROWS_EXCEPTION(ErrorSistema, escanear(u"T1"_s));
    QCOMPARE(w.txtProducto->Text(), u"Precio fijo"_s);
    QCOMPARE(w.txtFamilia->Text(), u"Abarrotes"_s);
    QCOMPARE(w.txtPrecio->Text(), QString());
    QCOMPARE(w.txtCodigo->ListaTeclasSiguiente(), u"{Down}"_s);

    // The article's own statement fails: the area shows nothing.
    QSqlQuery(gConexion()).exec(u"DROP VIEW VWProductos"_s);
    conectar();
    QVERIFY_THROWS_EXCEPTION(ErrorSistema, escanear(u"T2"_s));
    for (CajaTexto *caja :
         {w.txtFamilia, w.txtMarca, w.txtCodigo, w.txtProducto, w.txtDescripcion, w.txtPrecio})
        QCOMPARE(caja->Text(), QString());
    QVERIFY(!w.chkHabil->isChecked());
    QCOMPARE(w.txtCodBar->Text(), u"T2"_s);
}

QTEST_MAIN(TestArticuloConsultado)
#include "tst_articuloconsultado.moc"
