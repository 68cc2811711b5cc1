#include "gui/dialog/MostrarMensaje.h"

#include "gui/dialog/frmMsg.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace
{
// Created with the first message and kept for the rest of the run; its window
// is loaded and unloaded for every message.
QPointer<frmMsg> g_dialogo;

std::optional<qint32> g_respuesta;
// Made only while a test records.
std::unique_ptr<QList<PruebaMensajes::Registro>> g_mostrados;
std::function<void(frmMsg &)> g_alMostrar;

frmMsg &Dialogo()
{
    if (!g_dialogo)
        g_dialogo = new frmMsg;
    return *g_dialogo;
}

// Only the seam can skip the dialog, and only where no widget may exist.
bool HayVentanas()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance());
}
} // namespace

qint32 MostrarMensaje(const QVariant &Mensaje, qint32 Botones, const QString &Titulo)
{
    if (g_mostrados)
        g_mostrados->append({Mensaje.toString(), Botones, Titulo});
    if (g_respuesta) {
        if (HayVentanas()) {
            Dialogo().Tipo(Mensaje, Botones, Titulo);
            Dialogo().Descargar();
        }
        return *g_respuesta;
    }

    // The dialog has no owner, so nothing hands the activation back when it
    // closes; without this the scanner would type into no window at all.
    const QPointer<QWidget> anterior = QApplication::activeWindow();
    frmMsg &dialogo = Dialogo();
    dialogo.Tipo(Mensaje, Botones, Titulo);
    QMetaObject::Connection prueba;
    if (g_alMostrar) {
        prueba = QObject::connect(
            &dialogo, &frmMsg::Activado, &dialogo,
            [&dialogo] {
                // Queued, so that the action runs in the modal loop, not inside
                // the activation.
                QTimer::singleShot(0, &dialogo, [&dialogo, accion = g_alMostrar] {
                    if (accion && dialogo.isVisible())
                        accion(dialogo);
                });
            },
            Qt::SingleShotConnection);
    }
    dialogo.exec();
    QObject::disconnect(prueba);
    const qint32 respuesta = dialogo.Resp;
    dialogo.Descargar();
    if (anterior && anterior->isVisible())
        anterior->activateWindow();
    return respuesta;
}

void PruebaMensajes::Responder(std::optional<qint32> respuesta)
{
    g_respuesta = respuesta;
}
void PruebaMensajes::Registrar(bool registrar)
{
    if (!registrar)
        g_mostrados.reset();
    else if (!g_mostrados)
        g_mostrados = std::make_unique<QList<Registro>>();
}

const QList<PruebaMensajes::Registro> &PruebaMensajes::Mostrados()
{
    static const QList<Registro> ninguno;
    return g_mostrados ? *g_mostrados : ninguno;
}

void PruebaMensajes::Limpiar()
{
    if (g_mostrados)
        g_mostrados->clear();
    g_alMostrar = nullptr;
}

frmMsg *PruebaMensajes::Dialogo()
{
    return g_dialogo;
}
void PruebaMensajes::AlMostrar(std::function<void(frmMsg &)> accion)
{
    g_alMostrar = std::move(accion);
}
