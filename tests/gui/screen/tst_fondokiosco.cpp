#include "gui/screen/FondoKiosco.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

using namespace Qt::StringLiterals;

class TestFondoKiosco : public QObject
{
    Q_OBJECT

private slots:
    void ventanaHijaDelFondo();
    void cerrarLaVentanaTerminaElPrograma();
    void cajaSobreElFondo();
};

namespace
{
QList<QWindow *> Fondos()
{
    QList<QWindow *> fondos;
    for (QWindow *w : QGuiApplication::topLevelWindows())
        if (w->objectName() == QLatin1String("FondoKiosco"))
            fondos << w;
    return fondos;
}

QWindow *BuscarFondo()
{
    return Fondos().value(0);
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

// The fatal error's box is centred like the station's window: over the
// station's own backdrop while it is up, over one of its own at start-up.
void TestFondoKiosco::cajaSobreElFondo()
{
    {
        QMessageBox caja(QMessageBox::Critical, u"VeltoEP"_s, u"Error"_s, QMessageBox::Ok);
        PonerSobreFondo(&caja);
        caja.show();
        QCOMPARE(Fondos().size(), 1);
        QCOMPARE(caja.windowHandle()->transientParent(), BuscarFondo());
        QVERIFY(BuscarFondo()->isVisible());
    }
    QTRY_VERIFY(Fondos().isEmpty());

    QWidget ventana;
    MostrarSobreFondo(&ventana);
    QMessageBox caja(QMessageBox::Critical, u"VeltoEP"_s, u"Error"_s, QMessageBox::Ok);
    PonerSobreFondo(&caja);
    caja.show();
    QCOMPARE(Fondos().size(), 1);
    QCOMPARE(caja.windowHandle()->transientParent(), ventana.windowHandle()->transientParent());
}

QTEST_MAIN(TestFondoKiosco)
#include "tst_fondokiosco.moc"
