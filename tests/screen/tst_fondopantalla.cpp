// The window's background, painted in part as a repaint of one area does.
#include "screen/FondoPantalla.h"

#include <QImage>
#include <QPainter>
#include <QTest>

class TestFondoPantalla : public QObject
{
    Q_OBJECT

private slots:
    void parteIgualAlTodo_data();
    void parteIgualAlTodo();
};

namespace
{
QImage Pintado(const QRect &zona, QRgb debajo)
{
    QImage imagen(800, 600, QImage::Format_RGB32);
    imagen.fill(debajo);
    QPainter p(&imagen);
    p.setClipRect(zona);
    PintarFondo(p, zona);
    return imagen;
}
} // namespace

void TestFondoPantalla::parteIgualAlTodo_data()
{
    QTest::addColumn<QRect>("zona");
    QTest::newRow("todo") << QRect(0, 0, 800, 600);
    QTest::newRow("una caja") << QRect(48, 155, 230, 26);
    QTest::newRow("borde claro de una ranura") << QRect(278, 180, 3, 3);
    QTest::newRow("entre dos ranuras") << QRect(270, 150, 90, 40);
    QTest::newRow("esquina con bisel") << QRect(0, 590, 20, 10);
    QTest::newRow("bisel derecho") << QRect(796, 300, 4, 4);
    QTest::newRow("sólo azul") << QRect(620, 20, 50, 50);
}

void TestFondoPantalla::parteIgualAlTodo()
{
    // Every pixel of the area comes out as in a full paint, whatever was
    // there before; nothing outside it is touched.
    QFETCH(QRect, zona);
    const QImage todo = Pintado(QRect(0, 0, 800, 600), qRgb(255, 0, 255));
    const QImage parte = Pintado(zona, qRgb(255, 0, 255));
    QCOMPARE(parte.copy(zona), todo.copy(zona));
    const QRect fuera = zona.adjusted(-1, -1, 1, 1) & QRect(0, 0, 800, 600);
    for (int y = fuera.top(); y <= fuera.bottom(); ++y)
        for (int x = fuera.left(); x <= fuera.right(); ++x)
            if (!zona.contains(x, y))
                QCOMPARE(parte.pixel(x, y), qRgb(255, 0, 255));
}

QTEST_GUILESS_MAIN(TestFondoPantalla)
#include "tst_fondopantalla.moc"
