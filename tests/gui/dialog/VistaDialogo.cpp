/*
 * Lets a test act on a frmMsg while MostrarMensaje is still running. Mostrar registers a callback,
 * which first records the dialog through Mirar and then runs the test's action; that action can
 * type keys with Pulsar. The answer comes back once the dialog has closed.
 */
#include "tests/gui/dialog/VistaDialogo.h"

#include "gui/controls/BotonImagen.h"
#include "gui/dialog/MostrarMensaje.h"
#include "gui/dialog/frmMsg.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

const QStringList kBotones = {u"btnAceptar"_s, u"btnCancelar"_s, u"btnSi"_s, u"btnNo"_s};

namespace
{
const QStringList kIconos = {u"imgCritico"_s, u"imgPregunta"_s, u"imgExcla"_s, u"imgInfo"_s};
} // namespace

Vista Mirar(frmMsg &d)
{
    Vista v;
    for (const QString &nombre : kBotones) {
        auto *b = d.findChild<BotonImagen *>(nombre);
        // Filled for hidden buttons too, and before the sort below, which reads the positions from
        // it.
        v.cajas[nombre] = b->geometry();
        if (!b->isHidden())
            v.botones << nombre;
    }
    std::sort(v.botones.begin(), v.botones.end(),
              [&](const QString &a, const QString &b) { return v.cajas[a].x() < v.cajas[b].x(); });
    for (const QString &nombre : kIconos)
        if (!d.findChild<QLabel *>(nombre)->isHidden())
            v.iconos << nombre;
    v.mensaje = d.findChild<QLabel *>(u"lblMensaje"_s)->geometry();
    v.titulo = d.findChild<QLabel *>(u"lblTitulo"_s)->text();
    v.siguiente = d.findChild<BotonImagen *>(u"btnNext"_s)->geometry();
    v.ventana = d.geometry();
    v.activa = d.isActiveWindow();
    if (QWidget *f = QApplication::focusWidget())
        v.foco = f->objectName();
    return v;
}

void Pulsar(frmMsg &d, const QString &tecla)
{
    // With no focused widget the dialog itself gets the key.
    QWidget *destino = QApplication::focusWidget() ? QApplication::focusWidget() : &d;
    if (tecla == u"Esc")
        QTest::keyClick(destino, Qt::Key_Escape);
    else if (tecla == u"Enter")
        QTest::keyClick(destino, Qt::Key_Return);
    else if (tecla == u"Espacio")
        QTest::keyClick(destino, Qt::Key_Space);
    else
        QTest::keyClick(destino, tecla.at(0).toLatin1());
}

qint32 Mostrar(const QVariant &mensaje, qint32 botones, Vista &vista,
               const std::function<void(frmMsg &)> &accion, const QString &titulo)
{
    PruebaMensajes::AlMostrar([&](frmMsg &d) {
        // Taken before the action, which may close the dialog.
        vista = Mirar(d);
        accion(d);
        if (d.isVisible()) {
            vista.siguioAbierto = true;
            // Without this the modal loop would go on and MostrarMensaje would not return.
            d.close();
        }
    });
    const qint32 respuesta = MostrarMensaje(mensaje, botones, titulo);
    PruebaMensajes::AlMostrar(nullptr); // it holds references to this frame
    return respuesta;
}
