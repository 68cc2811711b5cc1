/*
 * Sends synthetic key events to CajaTexto boxes and checks where the focus goes, what KeyPress
 * reports and what text remains. The tests that need a window build it anew for each data row,
 * wait until it is active, set the focus and only then send keys, because hasFocus() is true only
 * inside the active window. Keys go to the box's Editor(), the widget that receives typing, while
 * the focus and the text are mostly checked on the box itself. The last test runs the same steps
 * on a QLineEdit and takes its result as the expected one.
 */
#include "gui/controls/CajaTexto.h"

#include <QApplication>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// Three boxes in a window, in tab order.
class Ventana : public QWidget
{
public:
    // Only the middle box can be made multi-line; a and c stay single-line neighbours. The order
    // of creation is also the tab order.
    explicit Ventana(CajaTexto::Lineas lineasCentro = CajaTexto::Lineas::Una)
        : a(new CajaTexto(CajaTexto::Lineas::Una, this)), b(new CajaTexto(lineasCentro, this)),
          c(new CajaTexto(CajaTexto::Lineas::Una, this))
    {
        int y = 0;
        for (CajaTexto *caja : {a, b, c}) {
            // Each box is 26 high in steps of 30, so they start at 0, 30 and 60 and the last ends
            // at 86, inside the window's height of 100.
            caja->setGeometry(0, y, 200, 26);
            caja->setListaTeclasAnterior(u"{Up}"_s);
            caja->setListaTeclasSiguiente(u"{Down}"_s);
            y += 30;
        }
        resize(200, 100);
    }
    // Children of the window, which deletes them.
    CajaTexto *a, *b, *c;
};

class TestCajaTexto : public QObject
{
    Q_OBJECT

private slots:
    void listas_data();
    void listas();
    void navegacion_data();
    void navegacion();
    void keyPressAntesDeEscribir();
    void intro_data();
    void intro();
    void soloLectura();
    void variasLineas();
    void manejadorQueMueveElFoco();
    void ventanaInactiva();
    void atajosDeLaVentana_data();
    void atajosDeLaVentana();
};

void TestCajaTexto::listas_data()
{
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QList<int>>("teclas");
    QTest::newRow("una") << u"{Down}"_s << QList<int>{Qt::Key_Down};
    // {Enter} stands for Key_Return in the result; the keypad's Key_Enter never appears here and
    // has its own row in navegacion_data.
    QTest::newRow("dos") << u"{Down},{Enter}"_s << QList<int>{Qt::Key_Down, Qt::Key_Return};
    QTest::newRow("espacios y minusculas")
        << u" {up} , {f4} "_s << QList<int>{Qt::Key_Up, Qt::Key_F4};
    // An unknown name, a name without braces and an unclosed brace are each dropped, which leaves
    // an empty list.
    QTest::newRow("desconocidas") << u"{Nada},Down,{Down"_s << QList<int>{};
    QTest::newRow("vacia") << QString() << QList<int>{};
}

void TestCajaTexto::listas()
{
    QFETCH(QString, lista);
    QFETCH(QList<int>, teclas);
    QCOMPARE(CajaTexto::TeclasDeLista(lista), teclas);
}

void TestCajaTexto::navegacion_data()
{
    QTest::addColumn<QString>("siguiente");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    // Names the Ventana member that must end up with the focus. The key is sent to b, so 'b' means
    // that it moved nothing.
    QTest::addColumn<char>("destino");
    QTest::newRow("abajo") << u"{Down}"_s << int(Qt::Key_Down) << 0 << 'c';
    // Up is not in the row's own list: it works through the previous-box list that Ventana's
    // constructor sets.
    QTest::newRow("arriba") << u"{Down}"_s << int(Qt::Key_Up) << 0 << 'a';
    QTest::newRow("enter sin lista") << u"{Down}"_s << int(Qt::Key_Return) << 0 << 'b';
    QTest::newRow("enter en lista") << u"{Down},{Enter}"_s << int(Qt::Key_Return) << 0 << 'c';
    // The keypad's Enter arrives with KeypadModifier set, which must not block the move as Ctrl
    // and Shift do in the next rows.
    QTest::newRow("enter del teclado numerico")
        << u"{Down},{Enter}"_s << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 'c';
    QTest::newRow("ctrl abajo") << u"{Down}"_s << int(Qt::Key_Down) << int(Qt::ControlModifier)
                                << 'b';
    QTest::newRow("mayusculas abajo")
        << u"{Down}"_s << int(Qt::Key_Down) << int(Qt::ShiftModifier) << 'b';
    QTest::newRow("lista vacia") << QString() << int(Qt::Key_Down) << 0 << 'b';
}

void TestCajaTexto::navegacion()
{
    QFETCH(QString, siguiente);
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(char, destino);
    Ventana ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    // Replaces the {Down} given by the constructor, so an empty list here must switch the key off.
    ventana.b->setListaTeclasSiguiente(siguiente);
    ventana.b->setFocus();
    QVERIFY(ventana.b->hasFocus());
    QTest::keyClick(ventana.b->Editor(), Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
    CajaTexto *esperada = destino == 'a' ? ventana.a : destino == 'b' ? ventana.b : ventana.c;
    QVERIFY(esperada->hasFocus());
}

void TestCajaTexto::keyPressAntesDeEscribir()
{
    Ventana ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    ventana.a->setFocus();
    QList<qint16> codigos;
    QStringList textos;
    // Runs inside keyClick, while the key is still being handled, so it records the text as it is
    // before the character goes in.
    connect(ventana.a, &CajaTexto::KeyPress, this, [&](qint16 codigo) {
        codigos.append(codigo);
        textos.append(ventana.a->Text());
    });
    QTest::keyClick(ventana.a->Editor(), '7');
    // The text is passed explicitly, so the editor receives the ñ itself along with its key code.
    QTest::sendKeyEvent(QTest::Press, ventana.a->Editor(), Qt::Key_Ntilde, u"ñ"_s, Qt::NoModifier);
    QTest::keyClick(ventana.a->Editor(), Qt::Key_Return);
    QTest::keyClick(ventana.a->Editor(), Qt::Key_Down); // no character: no KeyPress
    QCOMPARE(codigos, (QList<qint16>{'7', qint16(0xF1), 13}));
    // The box is empty when 7 is reported, holds "7" when ñ is reported and "7ñ" at Enter, which
    // adds nothing.
    QCOMPARE(textos, (QStringList{QString(), u"7"_s, u"7ñ"_s}));
    QCOMPARE(ventana.a->Text(), u"7ñ"_s);
}

void TestCajaTexto::intro_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("texto");
    QTest::newRow("X11, Wayland") << int(Qt::Key_Return) << u"\r"_s;
    // A string holding one NUL is not empty: its length is 1, so it is a different case from the
    // row without text.
    QTest::newRow("VNC: a NUL") << int(Qt::Key_Return) << QString(QChar(u'\0'));
    QTest::newRow("no text") << int(Qt::Key_Return) << QString();
    QTest::newRow("keypad, no text") << int(Qt::Key_Enter) << QString();
}

// Enter is character 13 to the handler however the platform writes it.
void TestCajaTexto::intro()
{
    QFETCH(int, tecla);
    QFETCH(QString, texto);
    Ventana ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    ventana.a->setFocus();
    QSignalSpy pulsadas(ventana.a, &CajaTexto::KeyPress);
    QTest::sendKeyEvent(QTest::Press, ventana.a->Editor(), Qt::Key(tecla), texto, Qt::NoModifier);
    QCOMPARE(pulsadas.count(), 1);
    // The spy keeps each emission as a list of QVariant, so this is the first argument of the
    // first signal.
    QCOMPARE(pulsadas.at(0).at(0).value<qint16>(), qint16(13));
    QCOMPARE(ventana.a->Text(), QString()); // nothing typed into the box
}

// Being read-only stops changes to the text, but the box still takes the focus and reports keys.
void TestCajaTexto::soloLectura()
{
    Ventana ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    ventana.b->setText(u"Jabón"_s);
    ventana.b->setSoloLectura(true);
    ventana.b->setFocus();
    QSignalSpy pulsadas(ventana.b, &CajaTexto::KeyPress);
    QTest::keyClicks(ventana.b->Editor(), u"xy"_s);
    QTest::keyClick(ventana.b->Editor(), Qt::Key_Backspace);
    QCOMPARE(ventana.b->Text(), u"Jabón"_s);
    // One each for x, y and Backspace; unlike Down, Backspace counts as a character.
    QCOMPARE(pulsadas.count(), 3);
    QVERIFY(ventana.b->hasFocus());
}

void TestCajaTexto::variasLineas()
{
    Ventana ventana(CajaTexto::Lineas::Varias);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    ventana.b->setText(u"Linea uno\nLinea dos"_s);
    QCOMPARE(ventana.b->Text(), u"Linea uno\nLinea dos"_s);
    ventana.b->setSoloLectura(true);
    ventana.b->setFocus();
    // The text has two lines, yet Down leaves the box because its list of keys comes before caret
    // movement.
    QTest::keyClick(ventana.b->Editor(), Qt::Key_Down);
    QVERIFY(ventana.c->hasFocus());
    // Back to b, since the Tab below has to start there to show that it leaves the box and does
    // not type into it.
    ventana.b->setFocus();
    QTest::keyClick(ventana.b->Editor(), Qt::Key_Tab);
    QVERIFY(ventana.c->hasFocus());
}

void TestCajaTexto::manejadorQueMueveElFoco()
{
    // The window's handler may move the focus itself; the box then leaves the key.
    Ventana ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    ventana.a->setListaTeclasSiguiente(u"{Enter}"_s);
    ventana.a->setFocus();
    // The list alone would take Enter from a to b. The handler runs first and picks c, so finding
    // the focus in c shows that the box did not move it again.
    connect(ventana.a, &CajaTexto::KeyPress, this, [&](qint16) { ventana.c->setFocus(); });
    QTest::keyClick(ventana.a->Editor(), Qt::Key_Return);
    QVERIFY(ventana.c->hasFocus());
}

void TestCajaTexto::ventanaInactiva()
{
    // Without a window manager to activate it, a window still gets the keys
    // typed while the pointer is over it: its boxes must take them.
    Ventana ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    ventana.a->setFocus();
    QWidget otra;
    otra.show();
    otra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&otra));
    // Makes sure the keys below really reach a window that is not active.
    QVERIFY(!ventana.isActiveWindow());
    QSignalSpy pulsadas(ventana.a, &CajaTexto::KeyPress);
    QTest::keyClicks(ventana.a->Editor(), u"12"_s);
    QCOMPARE(ventana.a->Text(), u"12"_s);
    QCOMPARE(pulsadas.count(), 2);
    QTest::keyClick(ventana.a->Editor(), Qt::Key_Down);
    // hasFocus() would be false for every box here, so the window's own focusWidget() is asked. It
    // names the inner editor, not the box.
    QCOMPARE(ventana.focusWidget(), ventana.b->Editor());
}

QTEST_MAIN(TestCajaTexto)
// A window's shortcut on a key fires, or the key reaches the box, as with
// Qt's own line box in the box's place.
void TestCajaTexto::atajosDeLaVentana_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier);
    QTest::newRow("a digit") << int(Qt::Key_7) << int(Qt::NoModifier);
    QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier);
}

void TestCajaTexto::atajosDeLaVentana()
{
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    // Runs one case and sums it up as a string, so a single comparison covers both the shortcut
    // count and the text. With the caret at 0, a 7 that reached the editor would give "0
    // shortcut(s), box 712".
    const auto probar = [&](bool caja) {
        QWidget ventana;
        QWidget *editor = nullptr;
        if (caja) {
            auto *c = new CajaTexto(CajaTexto::Lineas::Una, &ventana);
            c->setText(u"12"_s);
            editor = c->Editor();
        } else {
            auto *linea = new QLineEdit(u"12"_s, &ventana);
            linea->setCursorPosition(0); // where the box leaves its caret
            editor = linea;
        }
        int disparos = 0;
        // Declared after its parent window, so it is destroyed first and the window never tries to
        // delete an object on the stack.
        QShortcut atajo(QKeySequence(tecla | modificadores), &ventana);
        QObject::connect(&atajo, &QShortcut::activated, [&] { ++disparos; });
        ventana.show();
        if (!QTest::qWaitForWindowActive(&ventana))
            return u"window not active"_s;
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        // The cast relies on the editor being a direct child of its CajaTexto.
        const QString texto = caja ? static_cast<CajaTexto *>(editor->parentWidget())->Text()
                                   : static_cast<QLineEdit *>(editor)->text();
        return u"%1 shortcut(s), box %2"_s.arg(disparos).arg(texto);
    };
    // No expected value is written down: whatever QLineEdit does with the key is the rule for the
    // box.
    QCOMPARE(probar(true), probar(false));
}

#include "tst_cajatexto.moc"
