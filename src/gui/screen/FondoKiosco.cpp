/*
 * Keeps one full-screen backdrop behind the windows by making it their transient parent. The
 * backdrop is looked up by object name among the visible top-level windows and created only when
 * none is found, so no pointer to it is stored here.
 */
#include "gui/screen/FondoKiosco.h"

#include "gui/screen/LlenarPantalla.h"
#include "gui/screen/frmProductos.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QRegion>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace
{
const QString NombreFondo = u"FondoKiosco"_s;

class Fondo : public QRasterWindow
{
public:
    explicit Fondo(QColor color) : m_color(color) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(QRect(QPoint(), size()), m_color);
    }

private:
    QColor m_color;
};

QWindow *FondoEnPantalla()
{
    for (QWindow *w : QGuiApplication::topLevelWindows())
        if (w->objectName() == NombreFondo && w->isVisible())
            return w;
    return nullptr;
}

QWindow *NuevoFondo(QWidget *ventana)
{
    // A window that fills the screen leaves bands of its own colour beside it.
    const auto *productos = qobject_cast<const frmProductos *>(ventana);
    auto *fondo = new Fondo(LlenarPantalla::Pedido() && productos ? productos->ColorFondo()
                                                                  : QColor(Qt::black));
    fondo->setObjectName(NombreFondo);
    fondo->setFlags(Qt::Window | Qt::FramelessWindowHint);
    // An input region outside the surface: pointer and touch go through.
    fondo->setMask(QRegion(-1, -1, 1, 1));
    fondo->showFullScreen();
    // The backdrop has no parent object to delete it, so it ends with the window it was made for.
    // A window that found it already on the screen gets no such connection.
    QObject::connect(ventana, &QObject::destroyed, fondo, [fondo] {
        fondo->close();
        fondo->deleteLater();
    });
    return fondo;
}
} // namespace

void PonerSobreFondo(QWidget *ventana)
{
    QWindow *fondo = FondoEnPantalla();
    if (!fondo)
        fondo = NuevoFondo(ventana);
    // Asking for winId() creates the native window; before that windowHandle() can be null and the
    // next line would dereference it.
    ventana->winId();
    ventana->windowHandle()->setTransientParent(fondo);
}

void MostrarSobreFondo(QWidget *ventana)
{
    PonerSobreFondo(ventana);
    ventana->show();
}
