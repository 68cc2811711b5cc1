// The keys of the consultation window.
// Keys go to the window's QWindow, as the platform delivers them, so the key
// preview sees them first.
#include "data/state/mdlPrincipal.h"
#include "gui/controls/BotonImagen.h"
#include "gui/controls/CajaTexto.h"
#include "gui/screen/frmProductos.h"
#include "tests/gui/screen/AyudaVentana.h"
#include "tests/gui/screen/PruebaVentana.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;

using namespace AyudaVentana;

// Sends key events to the shown window and checks what its key preview does before the focused box
// sees them: F10 clears the data, two exact combinations end the program, Esc is swallowed and the
// apostrophe becomes a backquote. The preview belongs to the window, so the Esc and apostrophe
// tests run once with each box focused. Grabadora, installed on a box's editor, records what gets
// past it. The last two tests follow keys that do reach a box, through its KeyPress signal and its
// navigation list.
class TestFrmProductosTeclas : public PruebaVentana
{
    Q_OBJECT

private slots:
    void f10_data();
    void f10();
    void f10ConAceptarInactivo();
    void cierre_data();
    void cierre();
    void escEnCada_data();
    void escEnCada();
    void apostrofeEnCada_data();
    void apostrofeEnCada();
    void escrituraEnCodBar();
    void navegacionEntreCajas();
};

void TestFrmProductosTeclas::f10_data()
{
    QTest::addColumn<int>("modificadores");
    // F10 has to work whatever modifiers are held, unlike the closing keys below, which need an
    // exact combination.
    QTest::newRow("solo") << 0;
    QTest::newRow("mayusculas") << int(Qt::ShiftModifier);
    QTest::newRow("ctrl") << int(Qt::ControlModifier);
    QTest::newRow("alt") << int(Qt::AltModifier);
    QTest::newRow("ctrl alt mayusculas")
        << int(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
}

void TestFrmProductosTeclas::f10()
{
    QFETCH(int, modificadores);
    llenar();
    // The focus is moved away first; otherwise the later check on txtCodBar could pass without F10
    // moving anything.
    w().txtProducto->setFocus();
    // Started by hand, so that a handler that stopped it would be noticed below.
    w().tmrUno->start();
    QTest::keyClick(w().windowHandle(), Qt::Key_F10, Qt::KeyboardModifiers(modificadores));
    QVERIFY(areaVacia());
    QVERIFY(w().txtCodBar->hasFocus());
    QVERIFY(w().tmrUno->isActive()); // the timer is left alone
    QVERIFY(w().isVisible());
}

void TestFrmProductosTeclas::f10ConAceptarInactivo()
{
    llenar();
    // F10 depends on the button's enabled state: with it off, the data filled in above must
    // survive the key.
    w().btnAceptar->setEnabled(false);
    QTest::keyClick(w().windowHandle(), Qt::Key_F10);
    QCOMPARE(w().txtProducto->Text(), u"dato de txtProducto"_s);
}

void TestFrmProductosTeclas::cierre_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<bool>("cierra");
    // The rows add or drop one modifier at a time around Ctrl+Z and Alt+F4; a test for "contains
    // Ctrl" in the handler would wrongly close on Ctrl+Shift+Z.
    const int ctrl = Qt::ControlModifier, alt = Qt::AltModifier, shift = Qt::ShiftModifier;
    QTest::newRow("ctrl z") << int(Qt::Key_Z) << ctrl << true;
    QTest::newRow("ctrl mayusculas z") << int(Qt::Key_Z) << (ctrl | shift) << false;
    QTest::newRow("ctrl alt z") << int(Qt::Key_Z) << (ctrl | alt) << false;
    QTest::newRow("z") << int(Qt::Key_Z) << 0 << false;
    QTest::newRow("alt f4") << int(Qt::Key_F4) << alt << true;
    QTest::newRow("ctrl alt f4") << int(Qt::Key_F4) << (ctrl | alt) << false;
    QTest::newRow("alt mayusculas f4") << int(Qt::Key_F4) << (alt | shift) << false;
    QTest::newRow("f4") << int(Qt::Key_F4) << 0 << false;
    QTest::newRow("ctrl f4") << int(Qt::Key_F4) << ctrl << false;
}

void TestFrmProductosTeclas::cierre()
{
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(bool, cierra);
    QWindow *ventana = w().windowHandle();
    // The press is wrapped so that it can happen inside TerminaElPrograma; pressed earlier, the
    // end of the program would come before the helper could see it.
    const auto pulsar = [&] {
        QTest::keyClick(ventana, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
    };
    if (cierra) {
        QVERIFY(TerminaElPrograma(pulsar));
    } else {
        pulsar();
        QVERIFY(w().isVisible());
    }
    // Checked for both outcomes: a closing key must also have taken the window off the screen.
    QCOMPARE(w().isVisible(), !cierra);
}

void TestFrmProductosTeclas::escEnCada_data()
{
    QTest::addColumn<QString>("nombre");
    for (const QString &nombre : Cajas())
        QTest::newRow(qPrintable(nombre)) << nombre;
}

void TestFrmProductosTeclas::escEnCada()
{
    QFETCH(QString, nombre);
    llenar();
    CajaTexto *box = caja(nombre);
    box->setFocus();
    Grabadora grabadora;
    // The filter goes on the inner editor, because that widget has the focus and receives the
    // keys.
    box->Editor()->installEventFilter(&grabadora);
    QTest::keyClick(w().windowHandle(), Qt::Key_Escape);
    QTest::keyClick(w().windowHandle(), Qt::Key_Escape, Qt::ShiftModifier);
    // The arrow shows that keys still arrive after the two Escs, so their absence from the record
    // means they were swallowed.
    QTest::keyClick(w().windowHandle(), Qt::Key_Right);
    // Only the Shift that QTest presses around Shift+Esc, and the arrow, get through.
    QCOMPARE(grabadora.claves, (QList<int>{Qt::Key_Shift, Qt::Key_Right}));
    // Esc must not clear or undo the box's text either.
    QCOMPARE(box->Text(), u"dato de "_s + nombre);
    QVERIFY(box->hasFocus());
    QVERIFY(w().isVisible());
}

void TestFrmProductosTeclas::apostrofeEnCada_data()
{
    // Both tests run over the same boxes, so a box added to Cajas() is covered by the two at once.
    escEnCada_data();
}

void TestFrmProductosTeclas::apostrofeEnCada()
{
    QFETCH(QString, nombre);
    CajaTexto *box = caja(nombre);
    box->setFocus();
    Grabadora grabadora;
    box->Editor()->installEventFilter(&grabadora);
    QTest::keyClick(w().windowHandle(), '\'');
    QTest::keyClick(w().windowHandle(), 'a');
    // The letter after it arrives unchanged: only the apostrophe is swapped, and the swap does not
    // carry over to the next key.
    QCOMPARE(grabadora.teclas, (QStringList{u"`"_s, u"a"_s}));
}

void TestFrmProductosTeclas::escrituraEnCodBar()
{
    // The bar-code box, and the lookup listening on it, get the backquote.
    QSignalSpy pulsadas(w().txtCodBar, &CajaTexto::KeyPress);
    for (const char c : {'7', '\'', '5'})
        QTest::keyClick(w().windowHandle(), c);
    QCOMPARE(w().txtCodBar->Text(), u"7`5"_s);
    w().txtCodBar->setText(QString()); // no database here: Enter on an empty box looks nothing up
    QTest::keyClick(w().windowHandle(), Qt::Key_Return);
    // Three characters and Enter make four signals; the setText call in between must add none.
    QCOMPARE(pulsadas.count(), 4);
    // Signals count from 0, so index 1 is the second key, typed as an apostrophe and reported as
    // 96, the backquote. Index 3 is Enter, code 13.
    QCOMPARE(pulsadas.at(1).at(0).value<qint16>(), qint16(96));
    QCOMPARE(pulsadas.at(3).at(0).value<qint16>(), qint16(13));
    QVERIFY(w().txtCodBar->hasFocus()); // Enter is not a navigation key of the box
}

void TestFrmProductosTeclas::navegacionEntreCajas()
{
    // The boxes' key lists move along the window's tab order.
    QWindow *ventana = w().windowHandle();
    // The focus starts in txtCodBar, so one Down leads to the next stop, txtCodigo.
    QTest::keyClick(ventana, Qt::Key_Down);
    QVERIFY(w().txtCodigo->hasFocus());
    QTest::keyClick(ventana, Qt::Key_Return); // "{Down}" only, after the reset
    QVERIFY(w().txtCodigo->hasFocus());
    // The same Enter that did nothing a moment ago now moves on, so the list is consulted at each
    // key press and can be changed while the window is open.
    w().txtCodigo->setListaTeclasSiguiente(u"{Down},{Enter}"_s);
    QTest::keyClick(ventana, Qt::Key_Return);
    QVERIFY(w().txtProducto->hasFocus());
    // Going back uses a setting of its own: Up works although only the list for moving forward was
    // changed.
    QTest::keyClick(ventana, Qt::Key_Up);
    QVERIFY(w().txtCodigo->hasFocus());
}

QTEST_MAIN(TestFrmProductosTeclas)
#include "tst_frmproductos_teclas.moc"
