#include "screen/FondoKiosco.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

class TestFondoKiosco : public QObject
{
    Q_OBJECT

private slots:
    void ventanaHijaDelFondo();
    void cerrarLaVentanaTerminaElPrograma();
};

namespace
{
QWindow *BuscarFondo()
{
    for (QWindow *w : QGuiApplication::topLevelWindows())
        if (w->objectName() == QLatin1String("FondoKiosco"))
            return w;
    return nullptr;
}
} // namespace

// The compositor centres a window only over its parent; the backdrop must
// take no pointer input, or a touch beside the window would raise it.
void TestFondoKiosco::ventanaHijaDelFondo()
{
    auto *ventana = new QWidget;
    ventana->setFixedSize(800, 600);
    MostrarSobreFondo(ventana);
    QWindow *fondo = BuscarFondo();
    QVERIFY(fondo);
    QVERIFY(fondo->isVisible());
    QCOMPARE(fondo->windowStates(), Qt::WindowFullScreen);
    QCOMPARE(ventana->windowHandle()->transientParent(), fondo);
    QVERIFY(ventana->isVisible());
    QVERIFY(!fondo->mask().isEmpty());
    QVERIFY(!fondo->mask().intersects(QRect(QPoint(), fondo->size())));
    delete ventana;
    QTRY_VERIFY(!BuscarFondo());
}

// The program ends when its last main window closes: the backdrop must not
// keep it alive after the station's window is gone.
void TestFondoKiosco::cerrarLaVentanaTerminaElPrograma()
{
    auto *ventana = new QWidget;
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    MostrarSobreFondo(ventana);
    QTimer::singleShot(0, ventana, &QWidget::close);
    bool seguiaVivo = false;
    QTimer::singleShot(5000, qApp, [&seguiaVivo] {
        seguiaVivo = true;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    QVERIFY(!seguiaVivo);
    QVERIFY(!BuscarFondo());
}

QTEST_MAIN(TestFondoKiosco)
#include "tst_fondokiosco.moc"
