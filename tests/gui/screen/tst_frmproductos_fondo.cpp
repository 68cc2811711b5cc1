#include "gui/screen/frmProductos.h"

#include <QHash>
#include <QImageReader>
#include <QRegion>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;

// The window shows its background picture unchanged wherever no control
// covers it, as it is painted at first and when a part is painted again.
class TestFrmProductosFondo : public QObject
{
    Q_OBJECT

private slots:
    void fondoComoLaImagen();
    void colorDelFondo();
};

void TestFrmProductosFondo::fondoComoLaImagen()
{
    frmProductos ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    const QImage imagen =
        QImageReader(u":/screen/Fondo.png"_s).read().convertToFormat(QImage::Format_RGB32);
    QRegion libre(ventana.rect());
    for (const QWidget *control : ventana.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (control->isVisible())
            libre -= control->geometry();
    // A part painted again, beside the whole window's first paint.
    for (const QRect parte : {ventana.rect(), QRect(120, 300, 300, 160)}) {
        const QImage foto = ventana.grab(parte).toImage().convertToFormat(QImage::Format_RGB32);
        int distintos = 0;
        for (const QRect &r : libre.intersected(parte))
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    distintos += foto.pixel(x - parte.x(), y - parte.y()) != imagen.pixel(x, y);
        QCOMPARE(distintos, 0);
    }
}

// The window's own colour, where the kiosk or a picture shows beside it, is
// the one most of the background picture has.
void TestFrmProductosFondo::colorDelFondo()
{
    const QImage imagen =
        QImageReader(u":/screen/Fondo.png"_s).read().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> cuenta;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            ++cuenta[imagen.pixel(x, y)];
    const auto mas = std::max_element(cuenta.cbegin(), cuenta.cend());
    QCOMPARE(frmProductos().ColorFondo().rgb(), mas.key());
}

QTEST_MAIN(TestFrmProductosFondo)
#include "tst_frmproductos_fondo.moc"
