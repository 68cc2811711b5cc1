#include "data/state/PreferenciasEstacion.h"
#include "gui/controls/CajaTexto.h"
#include "gui/screen/PromocionesEspera.h"
#include "gui/screen/frmProductos.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace
{
void Pintar(const QString &ruta, QColor color)
{
    QImage imagen(400, 300, QImage::Format_RGB32);
    imagen.fill(color);
    QVERIFY(imagen.save(ruta));
}

// The colour at the middle of the product area as the window draws it.
QColor Centro(frmProductos &ventana, const PromocionesEspera &p)
{
    return ventana.grab().toImage().pixelColor(p.imgPromocion->geometry().center());
}
} // namespace

class TestPromocionesEspera : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void imagenes();
    void turnosYVuelta();
    void sinImagenes();

private:
    QString m_carpeta;
};

void TestPromocionesEspera::initTestCase()
{
    // Beside this test's own program, where the station looks for them.
    m_carpeta = PromocionesEspera::CarpetaPromociones();
    QDir(m_carpeta).removeRecursively();
    QVERIFY(QDir().mkpath(m_carpeta));
}

void TestPromocionesEspera::cleanupTestCase()
{
    QDir(m_carpeta).removeRecursively();
    gPantallaEspera = 0;
}

// Pictures only, in name order whatever their case.
void TestPromocionesEspera::imagenes()
{
    QTemporaryDir dir;
    for (const char *n : {"b.png", "a.jpg", "C.PNG", "notas.txt", "d.bmp", "e.jpeg"})
        QFile(dir.filePath(QLatin1StringView(n))).open(QIODevice::WriteOnly);
    QDir().mkpath(dir.filePath(u"f.png"_s)); // a folder, whatever its name
    QStringList nombres;
    for (const QString &ruta : PromocionesEspera::Imagenes(dir.path()))
        nombres << QFileInfo(ruta).fileName();
    QCOMPARE(nombres, (QStringList{u"a.jpg"_s, u"b.png"_s, u"C.PNG"_s, u"d.bmp"_s, u"e.jpeg"_s}));
    QVERIFY(PromocionesEspera::Imagenes(dir.filePath(u"no-hay"_s)).isEmpty());
}

// After the wait the pictures take turns in name order and start over; a
// key brings the window back at once and still reaches the code box.
void TestPromocionesEspera::turnosYVuelta()
{
    Pintar(m_carpeta + u"/1-rojo.png"_s, Qt::red);
    Pintar(m_carpeta + u"/2-verde.png"_s, Qt::green);
    QFile(m_carpeta + u"/3-rota.png"_s).open(QIODevice::WriteOnly); // unreadable: passed over
    gPantallaEspera = 30;
    frmProductos ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    auto *p = ventana.findChild<PromocionesEspera *>(u"PromocionesEspera"_s);
    QVERIFY(p);
    QCOMPARE(p->tmrEspera->interval(), 30000);
    QVERIFY(p->tmrEspera->isActive());
    QVERIFY(!p->imgPromocion->isVisible());
    // The product area, name to price, under the pictures.
    QVERIFY(p->imgPromocion->geometry().contains(ventana.txtProducto->geometry()));
    QVERIFY(p->imgPromocion->geometry().contains(ventana.txtPrecio->geometry()));
    QVERIFY(!p->imgPromocion->geometry().intersects(ventana.txtCodBar->geometry()));

    p->tmrTurno->stop();
    p->tmrEspera->setInterval(1);
    p->tmrEspera->start();
    QTRY_VERIFY(p->imgPromocion->isVisible());
    QCOMPARE(Centro(ventana, *p), QColor(Qt::red));
    QCOMPARE(p->tmrTurno->interval(), PromocionesEspera::MilisegundosPorImagen);
    for (const QColor color : {QColor(Qt::green), QColor(Qt::red)}) {
        emit p->tmrTurno->timeout({});
        QCOMPARE(Centro(ventana, *p), color);
    }

    QTest::keyClick(ventana.txtCodBar->Editor(), '7');
    QVERIFY(!p->imgPromocion->isVisible());
    QVERIFY(!p->tmrTurno->isActive());
    QVERIFY(p->tmrEspera->isActive()); // waiting again
    QCOMPARE(ventana.txtCodBar->Text(), u"7"_s);
}

// With no picture nothing is shown, and no key is watched.
void TestPromocionesEspera::sinImagenes()
{
    QDir(m_carpeta).removeRecursively();
    gPantallaEspera = 1;
    frmProductos ventana;
    auto *p = ventana.findChild<PromocionesEspera *>(u"PromocionesEspera"_s);
    QVERIFY(p);
    QVERIFY(!p->tmrEspera->isActive());
    gPantallaEspera = 0;
    frmProductos apagada;
    QVERIFY(!apagada.findChild<PromocionesEspera *>());
}

QTEST_MAIN(TestPromocionesEspera)
#include "tst_promocionesespera.moc"
