// What a screen reader gets from the consultation window, through Qt's own
// accessibility interfaces: the objects of the tree, their roles and texts.
#include "data/state/mdlPrincipal.h"
#include "gui/controls/CajaTexto.h"
#include "gui/screen/EtiquetaMensaje.h"
#include "gui/screen/frmProductos.h"

#include <QAccessible>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
// A role and name copied at the time of the walk, plus a pointer that is not owned here. The
// pointer may be used only while the window and its widgets live.
struct Objeto {
    QAccessible::Role rol;
    QString nombre;
    QAccessibleInterface *interfaz;
};

// Every object under raiz, as a screen reader walks the tree.
void Recorrer(QAccessibleInterface *raiz, QList<Objeto> &objetos)
{
    // Depth first, each object before its own children; raiz itself is not added. A null child is
    // skipped because its role and name could not be read.
    for (int i = 0; i < raiz->childCount(); ++i) {
        QAccessibleInterface *hijo = raiz->child(i);
        if (!hijo)
            continue;
        objetos.append({hijo->role(), hijo->text(QAccessible::Name), hijo});
        Recorrer(hijo, objetos);
    }
}
} // namespace

class TestFrmProductosAccesible : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_ventana.reset(); }
    void ventana();
    void unaPorCaja_data();
    void unaPorCaja();
    void sinSombras();
    void mensaje();

private:
    QList<Objeto> Arbol();
    std::unique_ptr<frmProductos> m_ventana;
};

// Each test gets a new window, so text set by one can't reach the next. The family caption is a
// global that would outlive the window, so it is cleared before the window is built.
void TestFrmProductosAccesible::init()
{
    gDescripFamilias.clear();
    m_ventana = std::make_unique<frmProductos>();
    m_ventana->MostrarNombre(u"Comisariato La Esquina"_s);
    m_ventana->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_ventana.get()));
}

// Walks the tree afresh on each call, so a test must set its texts before calling this.
QList<Objeto> TestFrmProductosAccesible::Arbol()
{
    QList<Objeto> objetos;
    Recorrer(QAccessible::queryAccessibleInterface(m_ventana.get()), objetos);
    return objetos;
}

void TestFrmProductosAccesible::ventana()
{
    QAccessibleInterface *ventana = QAccessible::queryAccessibleInterface(m_ventana.get());
    QVERIFY(ventana);
    QCOMPARE(ventana->role(), QAccessible::Window);
    QCOMPARE(ventana->text(QAccessible::Name), u"Productos"_s);
}

// The nombre column is looked for twice in the tree, as the name of the box and as the text of the
// caption beside it.
void TestFrmProductosAccesible::unaPorCaja_data()
{
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("texto");
    QTest::newRow("codigo a consultar") << u"txtCodBar"_s << u"Código a consultar"_s << u"786"_s;
    QTest::newRow("precio") << u"txtPrecio"_s << u"Precio"_s << u"$0,85"_s;
    QTest::newRow("descripcion, varias lineas")
        << u"txtDescripcion"_s << u"Descripción"_s << u"Pasta de sémola de trigo"_s;
}

// One object per box, with the box's name and what the box shows; the
// caption beside it is a label of the same words.
void TestFrmProductosAccesible::unaPorCaja()
{
    QFETCH(QString, caja);
    QFETCH(QString, nombre);
    QFETCH(QString, texto);
    m_ventana->findChild<CajaTexto *>(caja)->setText(texto);
    // Objects with the wanted name are split by role: static text is the caption, anything else
    // counts as the box. A box exposed twice would thus give two campos and fail.
    QList<Objeto> campos, etiquetas;
    for (const Objeto &o : Arbol()) {
        if (o.nombre != nombre)
            continue;
        (o.rol == QAccessible::StaticText ? etiquetas : campos).append(o);
    }
    QCOMPARE(campos.size(), 1);
    QCOMPARE(etiquetas.size(), 1);
    QCOMPARE(campos.first().rol, QAccessible::EditableText);
    QAccessibleInterface *campo = campos.first().interfaz;
    QCOMPARE(campo->text(QAccessible::Value), texto);
    // Checked before the next line, which uses the pointer to read the whole text: for "786",
    // characters 0 to 3.
    QVERIFY(campo->textInterface());
    QCOMPARE(campo->textInterface()->text(0, campo->textInterface()->characterCount()), texto);
    // A child here would be an inner part of the box, which a reader would meet as a further
    // object.
    QCOMPARE(campo->childCount(), 0);
}

// The shop's name and the title must each be met once, however many labels draw them, and no
// static text may be left without a name.
void TestFrmProductosAccesible::sinSombras()
{
    int nombres = 0, titulos = 0, sinNombre = 0;
    for (const Objeto &o : Arbol()) {
        // Each comparison adds 1 when true and 0 when false, so a repeated caption shows up as a
        // count of 2.
        nombres += o.nombre == u"Comisariato La Esquina"_s;
        titulos += o.nombre == u"PELBRA DE CONSULTA"_s;
        sinNombre += o.rol == QAccessible::StaticText && o.nombre.isEmpty();
    }
    QCOMPARE(nombres, 1);
    QCOMPARE(titulos, 1);
    QCOMPARE(sinNombre, 0);
}

// The object keeps the fixed name "Mensaje" and gives its text as the description. There each CR
// LF becomes a single line feed, the blank line in the middle stays, and the break at the end is
// dropped.
void TestFrmProductosAccesible::mensaje()
{
    m_ventana->lblMensaje->setText(u"¡Bienvenidos!\r\n\r\nAcerque el código al lector.\r\n"_s);
    QList<Objeto> mensajes;
    for (const Objeto &o : Arbol())
        if (o.nombre == u"Mensaje"_s)
            mensajes.append(o);
    QCOMPARE(mensajes.size(), 1);
    QCOMPARE(mensajes.first().interfaz->text(QAccessible::Description),
             u"¡Bienvenidos!\n\nAcerque el código al lector."_s);
}

QTEST_MAIN(TestFrmProductosAccesible)
#include "tst_frmproductos_accesible.moc"
