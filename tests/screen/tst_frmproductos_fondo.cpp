#include "screen/frmProductos.h"

#include <QImageReader>
#include <QRegion>
#include <QTest>

using namespace Qt::StringLiterals;

// The window shows its background picture unchanged wherever no control
// covers it, as it is painted at first and when a part is painted again.
class TestFrmProductosFondo : public QObject
{
    Q_OBJECT

private slots:
    void fondoComoLaImagen();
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

QTEST_MAIN(TestFrmProductosFondo)
#include "tst_frmproductos_fondo.moc"
