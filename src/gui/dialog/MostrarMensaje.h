#pragma once

#include "gui/dialog/CodigosMensaje.h"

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
// returns the answer instead of running a modal loop, so offscreen tests never
// wait for a human. Without a QApplication (widget-free tests) the dialog is
// not prepared, only answered. While a test records (Registrar), every message
// is kept, with or without an answer set; nothing is kept otherwise, so a
// long run does not grow with the messages it shows.
namespace PruebaMensajes
{
struct Registro {
    QString mensaje;
    qint32 botones = 0;
    QString titulo;
};

void Responder(std::optional<qint32> respuesta);
void Registrar(bool registrar);
const QList<Registro> &Mostrados(); // empty while nothing records
void Limpiar();                     // forgets the recorded messages and the AlMostrar action

// The dialog object kept between messages; null before the first one.
frmMsg *Dialogo();

// Without an answer set: runs once per message inside the real modal loop,
// after the shown dialog has been activated and has given the focus. The
// action must end the dialog (a key, a click, close()), or the call never
// returns.
void AlMostrar(std::function<void(frmMsg &)> accion);
} // namespace PruebaMensajes
