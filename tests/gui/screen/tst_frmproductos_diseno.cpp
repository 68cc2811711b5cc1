// Layout and load of the consultation window.
#include "data/state/mdlPrincipal.h"
#include "gui/controls/BotonImagen.h"
#include "gui/controls/CajaTexto.h"
#include "gui/screen/EtiquetaAjustable.h"
#include "gui/screen/frmProductos.h"

#include <QFontInfo>
#include <QTest>

using namespace Qt::StringLiterals;

// Holds the window's look to fixed numbers: size, colours, control boxes, fonts, tab order and
// accessible names. The table tests take a control's object name from each row and look it up with
// findChild, so renaming an object in the window breaks its row even if nothing moves. Each row
// runs on a new window from init. Tests that depend on visibility, focus or painting show the
// window first.
class TestFrmProductosDiseno : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ventana();
    void geometria_data();
    void geometria();
    void etiquetasAjustadas_data();
    void etiquetasAjustadas();
    void letras_data();
    void letras();
    void ordenDeTabulacion();
    void nombresAccesibles();

private:
    std::unique_ptr<frmProductos> m_ventana;
};

void TestFrmProductosDiseno::init()
{
    // The caption rows count on this state: lblMarca is expected to be empty because
    // gDescripMarcas is.
    gFamilias = false;
    gDescripFamilias.clear();
    gDescripMarcas.clear();
    m_ventana = std::make_unique<frmProductos>();
}

void TestFrmProductosDiseno::cleanup()
{
    m_ventana.reset();
}

void TestFrmProductosDiseno::ventana()
{
    frmProductos &w = *m_ventana;
    QCOMPARE(w.size(), QSize(800, 600));
    // Equal minimum and maximum sizes keep the window from being resized, which the fixed
    // positions below depend on.
    QCOMPARE(w.minimumSize(), QSize(800, 600));
    QCOMPARE(w.maximumSize(), QSize(800, 600));
    QCOMPARE(w.windowTitle(), u"Productos"_s);
    QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Each size must be in the icon itself; the failure message gives the width of the missing
    // one.
    const QList<QSize> tamanos = w.windowIcon().availableSizes();
    for (const QSize lado : {QSize(16, 16), QSize(32, 32), QSize(48, 48)})
        QVERIFY2(tamanos.contains(lado), qPrintable(u"%1"_s.arg(lado.width())));
    QCOMPARE(w.imgVeltoEP->pixmap().size(), QSize(48, 48));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Centred on the whole screen, not on the area that panels and task bars leave free.
    QCOMPARE(w.geometry().center(), w.screen()->geometry().center());
    // The background picture fills the window, with the blue panel in it.
    const QImage foto = w.grab().toImage();
    // Row 590 lies just under Button1, which ends at row 587, so this pixel is bare background.
    QCOMPARE(foto.pixelColor(700, 590), QColor(51, 106, 170));
    QCOMPARE(foto.pixelColor(300, 500), QColor(Qt::white)); // inside the price slot
    // The navy rule lies over the light one, which shows in its top row only.
    QCOMPARE(foto.pixelColor(650, 43), QColor(224, 224, 224));
    // Line2 covers rows 43 to 45 and Line1 rows 44 to 48. With Line1 on top only row 43 stays
    // light; the other stacking order would show light down to row 45.
    for (int y = 44; y <= 48; ++y)
        QCOMPARE(foto.pixelColor(650, y), QColor(0, 0, 128));
    // Shape1 starts at row 134 and lblMensaje at row 142. Row 134 is therefore the frame's own
    // line, and row 140, between the two, shows that the frame is not filled.
    QCOMPARE(foto.pixelColor(688, 134), QColor(Qt::white)); // the banner's frame
    QCOMPARE(foto.pixelColor(688, 140), QColor(51, 106, 170));
    // The title is drawn in white over its shadow-blue layer.
    const QImage titulo = foto.copy(w.lblTitulo[1]->geometry().united(w.lblTitulo[0]->geometry()));
    bool blanco = false, sombra = false;
    for (int y = 0; y < titulo.height(); ++y)
        for (int x = 0; x < titulo.width(); ++x) {
            // One pixel of the pure colour is enough, since smoothed letter edges are mixed with
            // what lies beneath and match neither colour.
            blanco |= titulo.pixelColor(x, y) == QColor(Qt::white);
            sombra |= titulo.pixelColor(x, y) == QColor(0, 67, 134);
        }
    QVERIFY(blanco && sombra);
}

void TestFrmProductosDiseno::geometria_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("caja");
    QTest::addColumn<bool>("visible");
    // The name serves both as the row's label and as the object name to look up, so the two cannot
    // drift apart.
    const auto fila = [](const char *nombre, QRect caja, bool visible = true) {
        QTest::newRow(nombre) << QString::fromLatin1(nombre) << caja << visible;
    };
    fila("imgVeltoEP", {0, 0, 48, 48});
    fila("lblVeltoEP", {56, 8, 111, 31});
    fila("btnMin", {752, 6, 15, 12});
    fila("btnExit", {771, 6, 15, 12});
    fila("Line2", {0, 43, 800, 3});  // (0, 44) to (800, 44), 3 wide
    // A line's box reaches half its width to each side of its axis: 46 - 2 = 44 for the top and 5
    // rows in height. Its ends lie 2 pixels outside the window on both sides.
    fila("Line1", {-2, 44, 804, 5}); // (-2, 46) to (802, 46), 5 wide
    fila("lblInstrucciones", {37, 89, 731, 25});
    fila("txtCodBar", {48, 155, 230, 26});
    fila("txtCodigo", {345, 155, 230, 26});
    fila("txtProducto", {48, 218, 527, 26});
    fila("txtFamilia", {50, 280, 227, 27});
    fila("txtMarca", {346, 280, 229, 27});
    fila("txtDescripcion", {50, 346, 527, 76});
    fila("txtPrecio", {49, 451, 527, 98});
    fila("Shape1", {604, 134, 169, 419});
    fila("lblMensaje", {612, 142, 157, 403});
    fila("chkHabil", {46, 562, 130, 21}, false);
    // Hidden controls keep their place in the layout, so their boxes are checked like the others.
    fila("btnAceptar", {561, 562, 85, 26}, false);
    fila("Button1", {652, 562, 85, 26});
}

void TestFrmProductosDiseno::geometria()
{
    QFETCH(QString, control);
    QFETCH(QRect, caja);
    QFETCH(bool, visible);
    // A child of a window that was not shown reports isVisible() as false, which would fail every
    // visible row.
    m_ventana->show();
    auto *widget = m_ventana->findChild<QWidget *>(control);
    // findChild gives null for an unknown name; the check ends the test before the pointer is
    // used.
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), caja);
    QCOMPARE(widget->isVisible(), visible);
}

void TestFrmProductosDiseno::etiquetasAjustadas_data()
{
    // Self-sizing captions keep their left edge; the centred layers keep their
    // centre. Sizes are those of the text.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QPoint>("lugar");
    QTest::addColumn<bool>("centrada");
    const auto fila = [](const char *nombre, const QString &texto, QPoint lugar,
                         bool centrada = false) {
        QTest::newRow(nombre) << QString::fromLatin1(nombre) << texto << lugar << centrada;
    };
    fila("lblCodigoB", u"Código a consultar"_s, {48, 130});
    fila("lblCodigo", u"Código de barras"_s, {344, 130});
    fila("lblProducto", u"Producto"_s, {46, 194});
    fila("lblFamilia", u"Familia"_s, {48, 256});
    fila("lblMarca", QString(), {346, 256}); // gDescripMarcas is empty here
    fila("lblDes", u"Descripción"_s, {46, 322});
    fila("Label1", u"Precio"_s, {47, 427});
    // Here x is the centre column, 153 + 243 = 396, and not the left edge. The second layer lies 2
    // pixels to the right and 2 down.
    fila("lblTitulo_0", u"PELBRA DE CONSULTA"_s, {153 + 243, 48}, true);
    fila("lblTitulo_1", u"PELBRA DE CONSULTA"_s, {155 + 243, 50}, true);
}

void TestFrmProductosDiseno::etiquetasAjustadas()
{
    QFETCH(QString, control);
    QFETCH(QString, texto);
    QFETCH(QPoint, lugar);
    QFETCH(bool, centrada);
    m_ventana->show();
    auto *etiqueta = m_ventana->findChild<EtiquetaAjustable *>(control);
    QVERIFY(etiqueta);
    QCOMPARE(etiqueta->text(), texto);
    // The text's line at its place; accents that rise above the font's
    // ascent ("Código") get rows of their own above it.
    const QFontMetrics medida(etiqueta->font());
    // With an ascent of 15 and ink reaching 17 above the baseline, sobre is 17 - 15 = 2; ink that
    // reaches only 12 gives 0.
    const int sobre = qMax(0, -medida.tightBoundingRect(texto).top() - medida.ascent());
    // An empty caption has no width but still keeps the height of a line.
    QCOMPARE(etiqueta->size(), QSize(medida.horizontalAdvance(texto), medida.height() + sobre));
    // The extra rows grow upwards: with 2 of them the label starts 2 pixels higher, and the line
    // of text stays level with captions that have none.
    QCOMPARE(etiqueta->y() + sobre, lugar.y());
    // A whole pixel position cannot centre an odd width exactly: 101 wide at x 346 has its middle
    // at 396.5, half a pixel from 396.
    if (centrada)
        QVERIFY(qAbs(etiqueta->x() + etiqueta->width() / 2.0 - lugar.x()) <= 0.5);
    else
        QCOMPARE(etiqueta->x(), lugar.x());
}

void TestFrmProductosDiseno::letras_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("familia");
    QTest::addColumn<int>("pixeles");
    QTest::addColumn<bool>("negrita");
    const QString gotica = u"Routed Gothic Wide"_s, serif = u"Liberation Serif"_s;
    QTest::newRow("lblVeltoEP") << u"lblVeltoEP"_s << gotica << 15 << true;
    // 53 pixels are the 39.75 points of the name's top size at 96 dots per inch: 39.75 * 96 / 72.
    // The pixel sizes in this table hold for that resolution only.
    QTest::newRow("lblName_0") << u"lblName_0"_s << gotica << 53 << true;
    QTest::newRow("lblTitulo_1") << u"lblTitulo_1"_s << gotica << 37 << true;
    QTest::newRow("lblInstrucciones")
        << u"lblInstrucciones"_s << u"Liberation Sans"_s << 16 << false;
    QTest::newRow("lblCodigoB") << u"lblCodigoB"_s << gotica << 19 << true;
    QTest::newRow("txtCodBar") << u"txtCodBar"_s << serif << 19 << true;
    QTest::newRow("txtProducto") << u"txtProducto"_s << serif << 16 << true;
    QTest::newRow("txtDescripcion") << u"txtDescripcion"_s << serif << 15 << true;
    QTest::newRow("txtPrecio") << u"txtPrecio"_s << serif << 73 << true;
    QTest::newRow("lblMensaje") << u"lblMensaje"_s << serif << 19 << false;
    QTest::newRow("chkHabil") << u"chkHabil"_s << gotica << 16 << true;
}

void TestFrmProductosDiseno::letras()
{
    QFETCH(QString, control);
    QFETCH(QString, familia);
    QFETCH(int, pixeles);
    QFETCH(bool, negrita);
    auto *widget = m_ventana->findChild<QWidget *>(control);
    QVERIFY(widget);
    // The text of a CajaTexto is drawn by its inner editor, so the font is read there; other
    // controls carry it themselves. The static_cast runs only after qobject_cast has confirmed the
    // type.
    const QWidget *conLetra =
        qobject_cast<CajaTexto *>(widget) ? static_cast<CajaTexto *>(widget)->Editor() : widget;
    // QFontInfo tells which font was really matched, while QFont would only repeat what was asked
    // for.
    const QFontInfo info(conLetra->font());
    QCOMPARE(info.family(), familia); // installed, not a fallback
    QCOMPARE(info.pixelSize(), pixeles);
    QCOMPARE(info.bold(), negrita);
}

void TestFrmProductosDiseno::ordenDeTabulacion()
{
    frmProductos &w = *m_ventana;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_VERIFY(w.txtCodBar->hasFocus());
    // Starts with the stop after txtCodBar, which already has the focus, and ends on it, so the
    // eight Tabs close the ring. Button1 comes before txtPrecio, against their order on the
    // screen.
    const QList<QWidget *> orden{w.txtCodigo,      w.txtProducto, w.txtFamilia, w.txtMarca,
                                 w.txtDescripcion, w.Button1,     w.txtPrecio,  w.txtCodBar};
    for (QWidget *siguiente : orden) {
        QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
        QVERIFY2(siguiente->hasFocus(), qPrintable(siguiente->objectName()));
    }
    // Without a focus policy, a click on these buttons leaves the focus where it was, and Tab
    // passes them by.
    QCOMPARE(w.btnMin->focusPolicy(), Qt::NoFocus);
    QCOMPARE(w.btnExit->focusPolicy(), Qt::NoFocus);
}

void TestFrmProductosDiseno::nombresAccesibles()
{
    frmProductos &w = *m_ventana;
    // The name of txtMarca must be there although its caption is empty in this test, so it cannot
    // simply be copied from the label.
    const QList<std::pair<CajaTexto *, QString>> cajas{
        {w.txtCodBar, u"Código a consultar"_s},
        {w.txtCodigo, u"Código de barras"_s},
        {w.txtProducto, u"Producto"_s},
        {w.txtFamilia, u"Familia"_s},
        {w.txtMarca, u"Marca"_s},
        {w.txtDescripcion, u"Descripción"_s},
        {w.txtPrecio, u"Precio"_s},
    };
    for (const auto &[caja, nombre] : cajas) {
        QCOMPARE(caja->accessibleName(), nombre);
        QCOMPARE(caja->Editor()->accessibleName(), nombre); // the widget that has the focus
    }
    QCOMPARE(w.Label1->accessibleName(), u"Precio"_s);
    QCOMPARE(w.Button1->accessibleName(), u"Salir"_s);
    // The hint names the key, so it has to change together with the F10 handling.
    QCOMPARE(w.btnAceptar->toolTip(), u"Aceptar (F10)"_s);
}

QTEST_MAIN(TestFrmProductosDiseno)
#include "tst_frmproductos_diseno.moc"
