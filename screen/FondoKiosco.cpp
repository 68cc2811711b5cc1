/*
 * Puts a black full-screen window behind the given one and ties their lives together: the backdrop
 * is shown first, becomes the transient parent, and goes when the window is destroyed.
 */
#include "screen/FondoKiosco.h"

#include <QPainter>
#include <QRasterWindow>
#include <QRegion>
#include <QWidget>

namespace
{
class Fondo : public QRasterWindow
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(QRect(QPoint(), size()), Qt::black);
    }
};
} // namespace

void MostrarSobreFondo(QWidget *ventana)
{
    auto *fondo = new Fondo;
    fondo->setObjectName(QStringLiteral("FondoKiosco"));
    fondo->setFlags(Qt::Window | Qt::FramelessWindowHint);
    // An input region outside the surface: pointer and touch go through.
    fondo->setMask(QRegion(-1, -1, 1, 1));
    fondo->showFullScreen();
    // Called for its effect: it creates the native window, before which windowHandle would return
    // null.
    ventana->winId();
    ventana->windowHandle()->setTransientParent(fondo);
    QObject::connect(ventana, &QObject::destroyed, fondo, [fondo] {
        fondo->close();
        fondo->deleteLater();
    });
    ventana->show();
}
