/*
 * Draws the same text twice, once with VistaTexto and once with a Qt editor over a painted slot,
 * and requires the two pictures to match pixel for pixel. ComoVista and ComoEditor take the same
 * arguments and put the box at the same place in a window of the same size, with the same font, so
 * the box's own drawing is what is compared. Each grabs only the box's rectangle and returns it in
 * one common format. A separate test reads the box through Qt's accessibility interface, without
 * showing a window.
 */
#include "gui/controls/Ranura.h"
#include "gui/controls/VistaTexto.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// A display box must show exactly what the editors it replaces showed: a
// frameless read-only line edit (or plain-text edit) with no fill of its
// own, over the white slot of the window's background.
namespace
{

// Where the boxes lie in their window: the glyphs' outlines are filled at
// the same place on the window as in the station.
const QPoint kLugar(49, 451);

// The window behind the editor. The grey goes on first and the slot over it, at caja, which is in
// this widget's coordinates and has to be set before the first paint.
class Ranura : public QWidget
{
public:
    QRect caja;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter pintor(this);
        pintor.fillRect(rect(), Qt::gray);
        PintarRanura(pintor, caja);
    }
};

// The second family is used if the first is missing. The size is in pixels, so it does not depend
// on the screen's dots per inch.
QFont Letra(int pixeles)
{
    QFont letra;
    letra.setFamilies({u"Liberation Serif"_s, u"Liberation Sans"_s});
    letra.setPixelSize(pixeles);
    letra.setBold(true);
    return letra;
}

// Changes a copy of the editor's palette: a transparent Base lets the slot show through, and the
// other roles stay as they were.
void SinFondo(QWidget *editor)
{
    QPalette paleta = editor->palette();
    paleta.setColor(QPalette::Base, Qt::transparent);
    paleta.setColor(QPalette::Text, Qt::black);
    editor->setPalette(paleta);
}

// The editor over a painted slot, as the box was drawn before.
QImage ComoEditor(const QString &texto, int pixeles, QSize tamano, Qt::Alignment alineacion,
                  bool varias, bool conFoco)
{
    Ranura fondo;
    fondo.caja = QRect(kLugar, tamano);
    fondo.resize(800, 600);
    // Set on the window, from which the editor inherits it, as the box does in ComoVista.
    fondo.setFont(Letra(pixeles));
    // The box held its editor in a layout, which sizes a line edit to its
    // own height and centres it.
    QWidget caja(&fondo);
    caja.setGeometry(fondo.caja);
    auto *disposicion = new QVBoxLayout(&caja);
    disposicion->setContentsMargins(0, 0, 0, 0);
    QWidget *editor = nullptr;
    if (varias) {
        auto *e = new QPlainTextEdit(&caja);
        e->setFrameShape(QFrame::NoFrame);
        // Without scroll bars the text keeps the full width, and lines that do not fit are cut
        // off.
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The same 3 pixels that the line edit below gets as side margins.
        e->document()->setDocumentMargin(3);
        e->viewport()->setAutoFillBackground(false);
        e->setReadOnly(true);
        e->setPlainText(texto);
        editor = e;
    } else {
        auto *e = new QLineEdit(&caja);
        e->setFrame(false);
        e->setTextMargins(3, 0, 3, 0);
        e->setAlignment(alineacion);
        e->setReadOnly(true);
        e->setText(texto);
        // setText leaves the caret at the end, which would scroll a long text to its last
        // characters; position 0 shows its beginning.
        e->setCursorPosition(0);
        editor = e;
    }
    SinFondo(editor);
    disposicion->addWidget(editor);
    fondo.show();
    if (conFoco) {
        fondo.activateWindow();
        // The focus changes the picture only in an active window, so the focused case waits for
        // activation before grabbing.
        editor->setFocus();
        if (!QTest::qWaitForWindowActive(&fondo))
            return {};
    }
    return fondo.grab(fondo.caja).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage ComoVista(const QString &texto, int pixeles, QSize tamano, Qt::Alignment alineacion,
                 bool varias, bool conFoco)
{
    // This window paints no slot, so the slot in the picture has to come from VistaTexto.
    QWidget ventana;
    ventana.resize(800, 600);
    ventana.setFont(Letra(pixeles));
    auto *vista = new VistaTexto(varias, &ventana);
    vista->setGeometry(QRect(kLugar, tamano));
    vista->PonerAlineacion(alineacion);
    // Written twice, the second time the final text, as a price box is.
    vista->PonerTexto(u"x"_s);
    vista->PonerTexto(texto);
    ventana.show();
    if (conFoco) {
        ventana.activateWindow();
        vista->setFocus();
        if (!QTest::qWaitForWindowActive(&ventana))
            return {};
    }
    // The box is a direct child of the window, so its geometry is already in window coordinates
    // and equals the rectangle that ComoEditor grabs.
    return ventana.grab(vista->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestVistaTexto : public QObject
{
    Q_OBJECT

private slots:
    void comoElEditor_data();
    void comoElEditor();
    void accesible();
};

void TestVistaTexto::comoElEditor_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("pixeles");
    QTest::addColumn<QSize>("tamano");
    QTest::addColumn<int>("alineacion");
    QTest::addColumn<bool>("varias");
    QTest::addColumn<bool>("conFoco");
    // Alignments travel through the data table as int and are turned back into Qt::Alignment in
    // comoElEditor.
    const int izquierda = Qt::AlignLeft | Qt::AlignVCenter;
    const int derecha = Qt::AlignRight | Qt::AlignVCenter;
    QTest::newRow("code") << u"7864521000047"_s << 19 << QSize(230, 26) << izquierda << false
                          << false;
    QTest::newRow("name with accents") << u"Fideo tallarín 400 g — ÁÉÍÓÚ ñ"_s << 16
                                       << QSize(527, 26) << izquierda << false << false;
    // Without text, the comparison is of the background alone.
    QTest::newRow("empty") << QString() << 16 << QSize(227, 27) << izquierda << false << false;
    QTest::newRow("too long for the box")
        << u"Detergente en polvo concentrado para ropa blanca y de color"_s << 16 << QSize(227, 27)
        << izquierda << false << false;
    QTest::newRow("trailing spaces")
        << u"Marca   "_s << 16 << QSize(229, 27) << izquierda << false << false;
    QTest::newRow("price") << u"$0,85"_s << 73 << QSize(527, 98) << derecha << false << false;
    QTest::newRow("large price") << u"$1.234.567,50"_s << 73 << QSize(527, 98) << derecha << false
                                 << false;
    // The only row with the focus: it checks that a focused box looks like a focused read-only
    // editor.
    QTest::newRow("focused") << u"Abarrotes"_s << 16 << QSize(227, 27) << izquierda << false
                             << true;
    QTest::newRow("description")
        << u"Pasta de sémola de trigo duro, secada lentamente; ideal para sopas, "
           u"ensaladas frías y platos al horno con salsa de tomate"_s
        << 15 << QSize(527, 76) << izquierda << true << false;
    QTest::newRow("description, two paragraphs")
        << u"Primera línea\nSegunda línea, algo más larga que la primera"_s << 15 << QSize(527, 76)
        << izquierda << true << false;
    // 80 letters without a space do not fit in 527 pixels, so the line has to break inside the
    // word where QPlainTextEdit breaks it.
    QTest::newRow("description, one long word")
        << QString(80, u'W') << 15 << QSize(527, 76) << izquierda << true << false;
}

void TestVistaTexto::comoElEditor()
{
    QFETCH(QString, texto);
    QFETCH(int, pixeles);
    QFETCH(QSize, tamano);
    QFETCH(int, alineacion);
    QFETCH(bool, varias);
    QFETCH(bool, conFoco);
    const auto a = Qt::Alignment(alineacion);
    // The box first: the font's first use is its own, as in the station.
    const QImage ahora = ComoVista(texto, pixeles, tamano, a, varias, conFoco);
    const QImage antes = ComoEditor(texto, pixeles, tamano, a, varias, conFoco);
    // Comes first because the loop below reads both images at the same coordinates.
    QCOMPARE(ahora.size(), antes.size());
    if (ahora != antes) {
        int distintos = 0;
        for (int y = 0; y < antes.height(); ++y)
            for (int x = 0; x < antes.width(); ++x)
                distintos += antes.pixel(x, y) != ahora.pixel(x, y);
        QFAIL(qPrintable(u"%1 pixels differ"_s.arg(distintos)));
    }
}

// A screen reader reads the box as a read-only text field holding its text.
void TestVistaTexto::accesible()
{
    QWidget ventana;
    auto *vista = new VistaTexto(true, &ventana);
    vista->setAccessibleName(u"Descripción"_s);
    vista->PonerTexto(u"Pasta\nde trigo"_s);
    // Qt owns the interface, so the test does not delete it.
    QAccessibleInterface *caja = QAccessible::queryAccessibleInterface(vista);
    QVERIFY(caja);
    QCOMPARE(caja->role(), QAccessible::EditableText);
    QCOMPARE(caja->text(QAccessible::Name), u"Descripción"_s);
    QCOMPARE(caja->text(QAccessible::Value), u"Pasta\nde trigo"_s);
    QVERIFY(caja->state().readOnly);
    QVERIFY(caja->state().multiLine);
    QAccessibleTextInterface *texto = caja->textInterface();
    QVERIFY(texto);
    QCOMPARE(texto->characterCount(), 14);
    // The end offset is exclusive: "Pasta" and the line break fill 0 to 5, and "de trigo" runs
    // from 6 up to 14, the full length.
    QCOMPARE(texto->text(6, 14), u"de trigo"_s);
    vista->PonerTexto(u"Otra"_s);
    // Read through the interface obtained before the change, so it must follow the box's current
    // text.
    QCOMPARE(caja->text(QAccessible::Value), u"Otra"_s);
}

QTEST_MAIN(TestVistaTexto)
#include "tst_vistatexto.moc"
