// The bar-code lookup, end to end: codes typed into the real window.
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
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class TestBusquedaProducto : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void codigos_data();
    void codigos();
    void sinBusqueda();
    void productoEncontrado();
    void seguidos();
    void consultasPreparadasUnaVez();
    void temporizador();
    void consultaFallida();

private:
    void Buscar(const QString &codigo, bool tecleado);

    QTemporaryDir m_dir;
    std::unique_ptr<frmProductos> m_ventana;
};

void TestBusquedaProducto::initTestCase()
{
    QVERIFY(m_dir.isValid());
    TiendaPrueba::Crear(m_dir.filePath(u"tienda.db"_s));
    gFormulaPrecio = u"COSTO*(1+GANANCIA)"_s;
    gFormulaGanancia = u"PRECIO/COSTO-1"_s;
}

void TestBusquedaProducto::init()
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    PruebaMensajes::Responder(1);
    PruebaMensajes::Registrar(true);
    PruebaMensajes::Limpiar();
    m_ventana = std::make_unique<frmProductos>();
    m_ventana->show();
    QVERIFY(QTest::qWaitForWindowActive(m_ventana.get()));
    QVERIFY(m_ventana->txtCodBar->Editor()->hasFocus());
}

void TestBusquedaProducto::cleanup()
{
    m_ventana.reset();
    QVERIFY(PruebaMensajes::Mostrados().isEmpty());
}

// Typed through the window (whose keys turn an apostrophe into a backquote),
// or written into the box and handed to the lookup as Enter with the focus
// on another box.
void TestBusquedaProducto::Buscar(const QString &codigo, bool tecleado)
{
    if (tecleado) {
        TiendaPrueba::Escanear(*m_ventana, codigo);
    } else {
        m_ventana->txtDescripcion->setFocus();
        m_ventana->txtCodBar->setText(codigo);
        m_ventana->txtCodBar_KeyPress(13);
    }
}

void TestBusquedaProducto::codigos_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("tecleado");
    QTest::addColumn<QString>("encontrado"); // the CodBar shown; empty: not found

    const QString largo(10000, u'9');
    QTest::newRow("exacto") << u"T1"_s << true << u"T1"_s;
    QTest::newRow("blancos alrededor") << u"   T1   "_s << true << u"T1"_s;
    QTest::newRow("blancos, directo") << u"  T1 "_s << false << u"T1"_s;
    QTest::newRow("otra caja de letras") << u"t1"_s << true << QString();
    QTest::newRow("desactivado") << u"OFF"_s << true << QString();
    QTest::newRow("desconocido") << u"7864521999999"_s << true << QString();
    QTest::newRow("apostrofo tecleado es acento grave") << u"O'Brien"_s << true << QString();
    QTest::newRow("apostrofo tecleado encuentra el acento") << u"D'Or"_s << true << u"D`Or"_s;
    QTest::newRow("apostrofo directo") << u"O'Brien"_s << false << u"O'Brien"_s;
    QTest::newRow("or 1=1 tecleado") << u"' OR 1=1 --"_s << true << QString();
    QTest::newRow("or 1=1 directo") << u"' OR 1=1 --"_s << false << QString();
    QTest::newRow("drop tecleado") << u"'; DROP TABLE Precios; --"_s << true << QString();
    QTest::newRow("drop directo") << u"'; DROP TABLE Precios; --"_s << false << QString();
    QTest::newRow("comodin exacto") << u"T%"_s << true << u"T%"_s;
    QTest::newRow("comodin solo") << u"%"_s << true << QString();
    QTest::newRow("10000 caracteres") << largo << false << largo;
    QTest::newRow("10000 caracteres, otro") << largo.left(9999) + u'8' << false << QString();
    QTest::newRow("no ASCII") << u"ÑANDÚ-€5"_s << true << u"ÑANDÚ-€5"_s;
    QTest::newRow("control exacto") << u"CTRL\a"_s << false << u"CTRL\a"_s;
    QTest::newRow("tabulador no se recorta") << u"T1\t"_s << false << QString();
    QTest::newRow("control en medio") << u"T\u00011"_s << false << QString();
}

void TestBusquedaProducto::codigos()
{
    QFETCH(QString, codigo);
    QFETCH(bool, tecleado);
    QFETCH(QString, encontrado);
    const QStringList antes = TiendaPrueba::Contenido();
    SqlitePrueba::AnotarEnviados();

    Buscar(codigo, tecleado);

    frmProductos &w = *m_ventana;
    QCOMPARE(w.txtCodBar->Text(), QString());
    QCOMPARE(w.txtCodigo->Text(), encontrado);
    if (encontrado.isEmpty()) {
        QCOMPARE(w.txtProducto->Text(), BusquedaProducto::NoEncontrado);
        QCOMPARE(w.txtPrecio->Text(), QString());
        QVERIFY(!w.chkHabil->isChecked());
        // The focus stays where it was.
        QCOMPARE(w.txtCodBar->Editor()->hasFocus(), tecleado);
    } else {
        QVERIFY(w.txtCodBar->Editor()->hasFocus());
        QVERIFY(w.chkHabil->isChecked());
        QVERIFY(!w.txtPrecio->Text().isEmpty());
    }
    QVERIFY(w.tmrUno->isActive());

    // The code is never part of a statement, and the shop is untouched.
    const QList<SqlitePrueba::Enviado> enviados = SqlitePrueba::Enviados();
    QVERIFY(!enviados.isEmpty());
    // Qt's SQLite driver numbers the placeholder.
    static const QRegularExpression producto(
        u"From VWProductos Where CodBar = (\\?|:0) AND Estado = 1$"_s);
    QVERIFY2(producto.match(enviados.first().texto).hasMatch(), qPrintable(enviados.first().texto));
    for (const SqlitePrueba::Enviado &e : enviados)
        QVERIFY2(!e.texto.contains(codigo.trimmed()), qPrintable(e.texto));
    QCOMPARE(TiendaPrueba::Contenido(), antes);
}

void TestBusquedaProducto::sinBusqueda()
{
    frmProductos &w = *m_ventana;
    SqlitePrueba::AnotarEnviados();
    // Enter in an empty box, or one of spaces: nothing, the timer keeps its state.
    QTest::keyClick(w.windowHandle(), Qt::Key_Return);
    TiendaPrueba::Escanear(w, u"    "_s);
    QVERIFY(!w.tmrUno->isActive());
    QCOMPARE(w.txtProducto->Text(), QString());

    TiendaPrueba::Escanear(w, u"T1"_s);
    QVERIFY(w.tmrUno->isActive());
    TiendaPrueba::Escanear(w, u"  "_s);
    QVERIFY(w.tmrUno->isActive());
    QCOMPARE(w.txtCodBar->Text(), u"  "_s);
    QCOMPARE(w.txtCodigo->Text(), u"T1"_s);
    w.txtCodBar->setText(QString());

    // Other keys only type.
    TiendaPrueba::Teclear(w, u"T2"_s);
    QCOMPARE(w.txtCodBar->Text(), u"T2"_s);
    QCOMPARE(w.txtCodigo->Text(), u"T1"_s);
    const QList<SqlitePrueba::Enviado> enviados = SqlitePrueba::Enviados();
    QCOMPARE(std::count_if(enviados.cbegin(), enviados.cend(),
                           [](const auto &e) { return e.texto.contains(u"VWProductos"_s); }),
             1);
}

void TestBusquedaProducto::productoEncontrado()
{
    frmProductos &w = *m_ventana;
    TiendaPrueba::Escanear(w, u"T1"_s);
    QCOMPARE(w.txtFamilia->Text(), u"Abarrotes"_s);
    QCOMPARE(w.txtMarca->Text(), u"Sol de Oro"_s);
    QCOMPARE(w.txtCodigo->Text(), u"T1"_s);
    QCOMPARE(w.txtProducto->Text(), u"Precio fijo"_s);
    QCOMPARE(w.txtDescripcion->Text(), u"Tipo 1"_s);
    QCOMPARE(w.txtPrecio->Text(), u"25,00\u00A0€"_s);
    QVERIFY(w.chkHabil->isChecked());
    QCOMPARE(w.Valores.CostoProducto, 20.0);
    for (CajaTexto *caja : {w.txtCodigo, w.txtProducto, w.txtFamilia, w.txtMarca})
        QCOMPARE(caja->ListaTeclasSiguiente(), u"{Down},{Enter}"_s);
    QCOMPARE(w.txtCodBar->ListaTeclasSiguiente(), u"{Down}"_s);
    QVERIFY(w.txtCodBar->Editor()->hasFocus());

    // A NULL text is an empty box and a NULL cost is 0.
    TiendaPrueba::Escanear(w, u"NULOS"_s);
    for (CajaTexto *caja : {w.txtFamilia, w.txtMarca, w.txtProducto, w.txtDescripcion})
        QCOMPARE(caja->Text(), QString());
    QCOMPARE(w.txtCodigo->Text(), u"NULOS"_s);
    QCOMPARE(w.Valores.CostoProducto, 0.0);
    QCOMPARE(w.txtPrecio->Text(), u"0,00\u00A0€"_s);

    // Not found: the reset, the text, and the focus stays in the code box.
    TiendaPrueba::Escanear(w, u"OFF"_s);
    QCOMPARE(w.txtProducto->Text(), u"Codigo de Barras no válido..."_s);
    for (CajaTexto *caja : {w.txtFamilia, w.txtMarca, w.txtCodigo, w.txtDescripcion, w.txtPrecio})
        QCOMPARE(caja->Text(), QString());
    QVERIFY(!w.chkHabil->isChecked());
    QCOMPARE(w.txtCodigo->ListaTeclasSiguiente(), u"{Down}"_s);
    QCOMPARE(w.Valores.rsListaPrecios.Cantidad(), 0);
    QVERIFY(w.txtCodBar->Editor()->hasFocus());
}

void TestBusquedaProducto::seguidos()
{
    // Each scan starts from an empty product area: a product without prices
    // shows no price at all, never the one of the article before, and the
    // price list holds the shown product's rows only.
    frmProductos &w = *m_ventana;
    TiendaPrueba::Escanear(w, u"T1"_s);
    QCOMPARE(w.txtPrecio->Text(), u"25,00\u00A0€"_s);
    TiendaPrueba::Escanear(w, u"SINPRECIO"_s);
    QCOMPARE(w.txtProducto->Text(), u"Sin precios"_s);
    QCOMPARE(w.txtPrecio->Text(), QString());
    QCOMPARE(w.Valores.rsListaPrecios.Cantidad(), 0);
    TiendaPrueba::Escanear(w, u"T3"_s);
    QCOMPARE(w.txtProducto->Text(), u"Descuento"_s);
    QCOMPARE(w.txtPrecio->Text(), u"90,00\u00A0€"_s);
    QCOMPARE(w.Valores.rsListaPrecios.Cantidad(), 2);
    QCOMPARE(w.Valores.rsListaPrecios.Actual()->IdPrecio, 31);
}

void TestBusquedaProducto::consultasPreparadasUnaVez()
{
    SqlitePrueba::AnotarEnviados();
    for (const QString &codigo : {u"T1"_s, u"NADA"_s, u"T33"_s, u"T2"_s})
        TiendaPrueba::Escanear(*m_ventana, codigo);
    QSet<const void *> producto, precios;
    for (const SqlitePrueba::Enviado &e : SqlitePrueba::Enviados()) {
        if (e.texto.contains(u"From VWProductos"_s))
            producto.insert(e.sentencia);
        else if (e.texto.contains(u"From Precios LEFT JOIN"_s))
            precios.insert(e.sentencia);
    }
    QCOMPARE(producto.size(), 1);
    QCOMPARE(precios.size(), 1);
}

void TestBusquedaProducto::temporizador()
{
    // The timer is stopped while a lookup runs (a formula message shown in
    // the middle of it finds it so) and started afresh at its end.
    frmProductos &w = *m_ventana;
    w.tmrUno->setInterval(300);
    TiendaPrueba::Escanear(w, u"T1"_s);
    QVERIFY(w.tmrUno->isActive());
    std::optional<bool> activoDurante;
    PruebaMensajes::Responder(std::nullopt);
    PruebaMensajes::AlMostrar([&](frmMsg &dialogo) {
        activoDurante = w.tmrUno->isActive();
        dialogo.close();
    });
    gFormulaGanancia = u"PRECIO/"_s;
    TiendaPrueba::Escanear(w, u"FORMULAS"_s);
    gFormulaGanancia = u"PRECIO/COSTO-1"_s;
    PruebaMensajes::AlMostrar(nullptr);
    QCOMPARE(activoDurante, std::optional(false));
    QVERIFY(w.tmrUno->isActive());
    PruebaMensajes::Limpiar();

    // One interval after the last lookup the screen is back to waiting. (The
    // offscreen platform does not hand the activation back from the closed
    // dialog, so this code goes straight to the lookup.)
    Buscar(u"NADA"_s, false);
    QCOMPARE(w.txtProducto->Text(), BusquedaProducto::NoEncontrado);
    QTRY_COMPARE(w.txtProducto->Text(), QString());
    QVERIFY(!w.tmrUno->isActive()); // one tick per lookup
    QCOMPARE(w.Valores.rsListaPrecios.Cantidad(), 0);
}

void TestBusquedaProducto::consultaFallida()
{
    // A shop without the view: the error reaches the key event, the timer stays off.
    QFile vacia(m_dir.filePath(u"vacia.db"_s));
    QVERIFY(vacia.open(QIODevice::WriteOnly));
    vacia.close();
    AjustesBD ajustes;
    ajustes.proveedor = u"SQLite"_s;
    ConectarBD(vacia.fileName(), QString(), ajustes);
    frmProductos w;
    w.txtCodBar->setText(u"T1"_s);
    QVERIFY_THROWS_EXCEPTION(ErrorSistema, w.txtCodBar_KeyPress(13));
    QVERIFY(!w.tmrUno->isActive());
    TiendaPrueba::Crear(m_dir.filePath(u"tienda.db"_s));
}

QTEST_MAIN(TestBusquedaProducto)
#include "tst_busquedaproducto.moc"
