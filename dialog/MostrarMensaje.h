#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The one way the system shows a message: prepares the dialog, shows it modally
// and returns the answer (1 Aceptar, 2 Cancelar, 6 Si or closed, 7 No).
qint32 MostrarMensaje(const QVariant &Mensaje, qint32 Botones, const QString &Titulo);

// Test seam. With an answer set, MostrarMensaje prepares the dialog as usual but
// records the message and returns the answer instead of running a modal loop,
// so offscreen tests never wait for a human.
namespace PruebaMensajes {
struct Registro
{
    QString mensaje;
    qint32 botones = 0;
    QString titulo;
};

void Responder(std::optional<qint32> respuesta);
const QList<Registro> &Mostrados();
void Limpiar();
} // namespace PruebaMensajes
