/*
 * Runs an action inside a real event loop with a time limit, and logs key presses on their way to
 * a control.
 */
#include "tests/gui/screen/AyudaVentana.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

using namespace Qt::StringLiterals;

const QStringList &AyudaVentana::Cajas()
{
    static const QStringList cajas{u"txtCodBar"_s,  u"txtCodigo"_s, u"txtProducto"_s,
                                   u"txtFamilia"_s, u"txtMarca"_s,  u"txtDescripcion"_s,
                                   u"txtPrecio"_s};
    return cajas;
}

bool AyudaVentana::TerminaElPrograma(const std::function<void()> &accion)
{
    bool terminado = true;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, qApp, [&] {
        terminado = false;
        QCoreApplication::quit();
    });
    limite.start(5000); // only reached when the program fails to end
    // Queued, so the action runs once exec() has started and a quit it causes finds a loop to end.
    QTimer::singleShot(0, qApp, accion);
    QCoreApplication::exec();
    return terminado;
}

bool AyudaVentana::Grabadora::eventFilter(QObject *, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        teclas << tecla->text();
        claves << tecla->key();
    }
    // False lets the event go on to the control, so recording changes nothing for it.
    return false;
}
