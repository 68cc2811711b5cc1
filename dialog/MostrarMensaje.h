#pragma once

#include "dialog/CodigosMensaje.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class frmMsg;

// The one way the system shows a message: prepares the dialog, shows it modally
// and returns the answer. Botones and the answer: BotonesMensaje and
// RespuestaMensaje.
qint32 MostrarMensaje(const QVariant &Mensaje, qint32 Botones, const QString &Titulo);

// Test seam. With an answer set, MostrarMensaje prepares the dialog as usual but
// records the message and returns the answer instead of running a modal loop,
// so offscreen tests never wait for a human. Every message is recorded, with or
// without an answer set. Without a QApplication (widget-free tests) the dialog
// is not prepared, only recorded and answered.
namespace PruebaMensajes
{
struct Registro {
    QString mensaje;
    qint32 botones = 0;
    QString titulo;
};

void Responder(std::optional<qint32> respuesta);
const QList<Registro> &Mostrados();
void Limpiar(); // forgets the recorded messages and the AlMostrar action

// The dialog object kept between messages; null before the first one.
frmMsg *Dialogo();

// Without an answer set: runs once per message inside the real modal loop,
// after the shown dialog has been activated and has given the focus. The
// action must end the dialog (a key, a click, close()), or the call never
// returns.
void AlMostrar(std::function<void(frmMsg &)> accion);
} // namespace PruebaMensajes
