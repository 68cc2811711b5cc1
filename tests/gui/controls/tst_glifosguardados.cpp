// Glyphs drawn from kept images against the same line drawn by Qt: the same
// pixels, over a background that is not flat, at the window's own scale and
// at those of screens the window fills, once the images are kept and again
// when other texts reuse them at other places.
#include "gui/controls/GlifosGuardados.h"

#include <QFont>
#include <QPainter>
#include <QTest>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace
{
// The price box's font (54.75 points at 96 dots per inch).
constexpr int PixelesPrecio = 73;

QFont Letra(int pixeles)
{
    QFont letra(u"Liberation Serif"_s);
    letra.setPixelSize(pixeles);
    letra.setBold(true);
    return letra;
}

// A box's background: a slot's shadow and a gradient under the text, so a
// wrong blend shows wherever the glyphs' edges lie.
QImage Fondo(const QSize &tamano, qreal escala)
{
    QImage imagen((QSizeF(tamano) * escala).toSize(), QImage::Format_RGB32);
    imagen.setDevicePixelRatio(escala);
    QPainter pintor(&imagen);
    QLinearGradient degradado(0, 0, tamano.width(), tamano.height());
    degradado.setColorAt(0, QColor(255, 255, 255));
    degradado.setColorAt(1, QColor(40, 120, 200));
    pintor.fillRect(QRect(QPoint(), tamano), degradado);
    return imagen;
}

enum class Forma { Qt, Guardada };

// The line drawn at origen within a box placed at lugar in its window, as
// the window's painter places a widget: Qt's drawing, or the kept glyphs'.
// Whether the kept glyphs drew it is written to dibujo.
QImage Dibujar(const QString &texto, const QFont &letra, qreal escala, const QPointF &lugar,
               const QPointF &origen, Forma forma, bool *dibujo = nullptr,
               const QColor &tinta = Qt::black)
{
    QTextLayout capa(texto, letra);
    QTextOption opcion;
    opcion.setFlags(QTextOption::IncludeTrailingSpaces);
    capa.setTextOption(opcion);
    capa.beginLayout();
    capa.createLine();
    capa.endLayout();
    QImage imagen = Fondo(QSize(700, 200), escala);
    QPainter pintor(&imagen);
    pintor.translate(lugar);
    pintor.setPen(tinta);
    if (forma == Forma::Qt) {
        capa.draw(&pintor, origen);
    } else {
        const bool hecho = GlifosGuardados::Dibujar(pintor, capa.glyphRuns(), origen);
        if (dibujo)
            *dibujo = hecho;
    }
    return imagen;
}

QString Diferencia(const QImage &a, const QImage &b)
{
    int distintos = 0, mayor = 0;
    QPoint primero(-1, -1);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (p == q)
                continue;
            if (!distintos++)
                primero = QPoint(x, y);
            mayor = std::max({mayor, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return u"%1 pixels differ (by up to %2), the first at %3,%4"_s.arg(distintos)
        .arg(mayor)
        .arg(primero.x())
        .arg(primero.y());
}
} // namespace

class TestGlifosGuardados : public QObject
{
    Q_OBJECT

private slots:
    void init() { GlifosGuardados::Vaciar(); }
    void comoQt_data();
    void comoQt();
    void pegados();
    void pequenos();
};

void TestGlifosGuardados::comoQt_data()
{
    QTest::addColumn<qreal>("escala");
    QTest::addColumn<int>("pixeles");
    QTest::addColumn<QColor>("tinta");
    // The window's own size, a 4:3 screen filled, full HD filled, a portrait
    // screen, and a font that is only too large for Qt's cache once scaled.
    QTest::newRow("1") << 1.0 << PixelesPrecio << QColor(Qt::black);
    QTest::newRow("1.28") << 1.28 << PixelesPrecio << QColor(Qt::black);
    QTest::newRow("1.8") << 1.8 << PixelesPrecio << QColor(Qt::black);
    QTest::newRow("1.35") << 1.35 << PixelesPrecio << QColor(Qt::black);
    QTest::newRow("1.8, 40 px") << 1.8 << 40 << QColor(Qt::black);
    QTest::newRow("1, 100 px") << 1.0 << 100 << QColor(Qt::black);
    // Ink of another colour is kept with its colour.
    QTest::newRow("1.28, navy") << 1.28 << PixelesPrecio << QColor(0, 0, 128);
}

void TestGlifosGuardados::comoQt()
{
    QFETCH(qreal, escala);
    QFETCH(int, pixeles);
    QFETCH(QColor, tinta);
    const QFont letra = Letra(pixeles);
    // Prices of several currencies and lengths, and accented text, at
    // places within the pixel; all again once their glyphs are kept.
    const QStringList textos{u"$0,85"_s,      u"$1.234,56"_s,    u"12,50 €"_s,     u"S/ 3.20"_s,
                             u"₡ 1 500,00"_s, u"Bs. 7,00"_s,     u"Ñandú ÁÉÍÓÚ"_s, u"$99.999,99"_s,
                             u"0,735 kg"_s,   u"¡Sí! ¿Cuánto?"_s};
    const QList<QPointF> lugares{{49, 451 - 430}, {52.5, 3}, {3, 7.25}};
    const QList<QPointF> origenes{{5, 2}, {11, 9}, {5 + 21.0 / 64, 2 + 3.0 / 64}};
    int dibujados = 0, vistos = 0;
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (const QPointF &lugar : lugares)
            for (const QPointF &origen : origenes)
                for (const QString &texto : textos) {
                    bool dibujo = false;
                    const QImage guardada = Dibujar(texto, letra, escala, lugar, origen,
                                                    Forma::Guardada, &dibujo, tinta);
                    const QImage qt =
                        Dibujar(texto, letra, escala, lugar, origen, Forma::Qt, nullptr, tinta);
                    ++vistos;
                    if (!dibujo) {
                        // Left to Qt, it must have drawn nothing.
                        QCOMPARE(guardada, Fondo(QSize(700, 200), escala));
                        continue;
                    }
                    ++dibujados;
                    QVERIFY2(guardada == qt, qPrintable(u"\"%1\" at %2,%3 + %4,%5: "_s.arg(texto)
                                                            .arg(lugar.x())
                                                            .arg(lugar.y())
                                                            .arg(origen.x())
                                                            .arg(origen.y()) +
                                                        Diferencia(guardada, qt)));
                }
    // The prices at least are drawn from the kept glyphs, not left to Qt.
    QVERIFY2(dibujados >= vistos * 7 / 10,
             qPrintable(u"%1 of %2 lines drawn from kept glyphs"_s.arg(dibujados).arg(vistos)));
    QVERIFY(GlifosGuardados::Guardados() > 0);
}

void TestGlifosGuardados::pegados()
{
    // Glyphs pulled together share pixels; Qt fills their outlines as one,
    // so they are left to it.
    QFont letra = Letra(PixelesPrecio);
    letra.setLetterSpacing(QFont::AbsoluteSpacing, -20);
    bool dibujo = true;
    const QImage guardada =
        Dibujar(u"8888"_s, letra, 1.0, QPointF(10, 10), QPointF(), Forma::Guardada, &dibujo);
    QVERIFY(!dibujo);
    QCOMPARE(guardada, Fondo(QSize(700, 200), 1.0));
}

void TestGlifosGuardados::pequenos()
{
    // Glyphs Qt keeps in its own cache are left to it.
    bool dibujo = true;
    Dibujar(u"$0,85"_s, Letra(20), 1.0, QPointF(), QPointF(), Forma::Guardada, &dibujo);
    QVERIFY(!dibujo);
    QCOMPARE(GlifosGuardados::Guardados(), 0);
}

QTEST_MAIN(TestGlifosGuardados)
#include "tst_glifosguardados.moc"
