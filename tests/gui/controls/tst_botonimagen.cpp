/*
 * Checks an image button by drawing it and looking at its pixels. Faces of one plain colour show
 * which one was painted for the normal, pressed and disabled states, and a blue background shows
 * where no face was drawn. Other tests count how often faces given as functions are read, and
 * follow the Pulsado signal and the keyboard focus.
 */
#include "gui/controls/BotonImagen.h"

#include <QSignalSpy>
#include <QTest>

#include <array>

namespace
{
QPixmap Liso(const QColor &color, QSize tam = {20, 10})
{
    QPixmap cara(tam);
    cara.fill(color);
    return cara;
}

// Renders the widget off screen, so it need not be shown, and takes the middle pixel, which lies
// on the face even when the button is larger.
QColor Centro(QWidget &w)
{
    return w.grab().toImage().pixelColor(w.width() / 2, w.height() / 2);
}
} // namespace

class TestBotonImagen : public QObject
{
    Q_OBJECT

private slots:
    void caraSegunEstado()
    {
        BotonImagen boton(Liso(Qt::red), Liso(Qt::green), Liso(Qt::gray), Qt::blue);
        QCOMPARE(boton.size(), QSize(20, 10)); // sized by its normal face
        // Larger than the 20 x 10 face, so there is background to see near the corner.
        boton.resize(40, 20);
        QCOMPARE(Centro(boton), QColor(Qt::red));
        QCOMPARE(boton.grab().toImage().pixelColor(1, 1), QColor(Qt::blue)); // around the face
        boton.setDown(true);
        QCOMPARE(Centro(boton), QColor(Qt::green));
        boton.setDown(false);
        boton.setEnabled(false);
        QCOMPARE(Centro(boton), QColor(Qt::gray));
    }

    // Faces given as readers are read once each, when first drawn or measured.
    void carasLeidasAlUsarlas()
    {
        std::array<int, 3> leidas{};
        // The inner function copies the face and colour, as it outlives this call, but counts in
        // the shared array, which is declared before the buttons and so outlives them.
        const auto lector = [&leidas](int cara, QColor color) {
            return [&leidas, cara, color] {
                ++leidas[cara];
                return Liso(color);
            };
        };
        BotonImagen boton;
        boton.resize(40, 20);
        boton.PonerCarasPorLeer(lector(0, Qt::red), lector(1, Qt::green), lector(2, Qt::gray));
        // The button already has a size, so handing over the readers needs no face yet.
        QCOMPARE(leidas, (std::array{0, 0, 0}));
        QCOMPARE(Centro(boton), QColor(Qt::red));
        QCOMPARE(Centro(boton), QColor(Qt::red));
        // Two drawings, one reading: the face is kept after the first.
        QCOMPARE(leidas, (std::array{1, 0, 0}));
        boton.setDown(true);
        QCOMPARE(Centro(boton), QColor(Qt::green));
        boton.setDown(false);
        boton.setEnabled(false);
        QCOMPARE(Centro(boton), QColor(Qt::gray));
        QCOMPARE(Centro(boton), QColor(Qt::gray));
        QCOMPARE(leidas, (std::array{1, 1, 1}));

        // Unsized, the button takes its normal face's size, reading that one alone.
        BotonImagen sinTamano;
        leidas = {};
        sinTamano.PonerCarasPorLeer(lector(0, Qt::red), lector(1, Qt::green), lector(2, Qt::gray));
        QCOMPARE(sinTamano.size(), QSize(20, 10));
        QCOMPARE(leidas, (std::array{1, 0, 0}));
    }

    void caraQueFaltaUsaLaNormal()
    {
        // Null pixmaps for the pressed and disabled faces make the button fall back to red in both
        // states.
        BotonImagen boton(Liso(Qt::red), QPixmap(), QPixmap(), Qt::blue);
        boton.setDown(true);
        QCOMPARE(Centro(boton), QColor(Qt::red));
        boton.setDown(false);
        boton.setEnabled(false);
        QCOMPARE(Centro(boton), QColor(Qt::red));
    }

    void pulsacionConSuBoton()
    {
        QWidget ventana;
        auto *boton =
            new BotonImagen(Liso(Qt::red), Liso(Qt::green), Liso(Qt::gray), Qt::blue, &ventana);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        QSignalSpy pulsado(boton, &BotonImagen::Pulsado);

        QTest::mouseClick(boton, Qt::LeftButton);
        boton->setFocus();
        QTest::keyClick(boton, Qt::Key_Space);
        boton->click();
        QCOMPARE(pulsado.size(), 3);
        // The signal carries 1 for a click with the left mouse button and 0 for the space key or a
        // click() from code.
        QCOMPARE(pulsado.at(0).at(0).toInt(), 1);
        QCOMPARE(pulsado.at(1).at(0).toInt(), 0);
        QCOMPARE(pulsado.at(2).at(0).toInt(), 0);

        // Pressed, then released off the button: no press, and nothing left
        // over for the next one from code.
        QTest::mousePress(boton, Qt::LeftButton);
        // The point (-5, -5) lies outside the button, so this release cancels the press.
        QTest::mouseRelease(boton, Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(pulsado.size(), 3);
        boton->click();
        QCOMPARE(pulsado.size(), 4);
        QCOMPARE(pulsado.at(3).at(0).toInt(), 0);

        boton->setEnabled(false);
        QTest::mouseClick(boton, Qt::LeftButton);
        QCOMPARE(pulsado.size(), 4);
    }

    void tomaElFocoYLoMuestra()
    {
        QWidget ventana;
        auto *primero = new BotonImagen(Liso(Qt::red), {}, {}, Qt::blue, &ventana);
        auto *segundo = new BotonImagen(Liso(Qt::red), {}, {}, Qt::blue, &ventana);
        // The buttons are 16 high, so starting at 20 keeps them from overlapping.
        segundo->move(0, 20);
        for (auto *b : {primero, segundo})
            b->resize(40, 16);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        primero->setFocus();
        // Taken while the first button has the focus. Nothing but the focus changes before the
        // second picture, so a difference between the two must be its mark.
        const QImage sinFoco = segundo->grab().toImage();
        QTest::keyClick(primero, Qt::Key_Tab);
        QTRY_VERIFY(segundo->hasFocus());
        QVERIFY(segundo->grab().toImage() != sinFoco);
    }
};

QTEST_MAIN(TestBotonImagen)
#include "tst_botonimagen.moc"
