/*
 * Answers each message with the value last given to Responder, which Limpiar leaves in force.
 */
#include "dialog/MostrarMensaje.h"

// Placeholder until the dialog exists: records, answers 6.
namespace {
std::optional<qint32> g_respuesta;
QList<PruebaMensajes::Registro> g_mostrados;
} // namespace

qint32 MostrarMensaje(const QVariant &Mensaje, qint32 Botones, const QString &Titulo)
{
    g_mostrados.append({Mensaje.toString(), Botones, Titulo});
    return g_respuesta.value_or(6);
}

void PruebaMensajes::Responder(std::optional<qint32> respuesta) { g_respuesta = respuesta; }
// A reference to the live list: later messages and Limpiar show through it.
const QList<PruebaMensajes::Registro> &PruebaMensajes::Mostrados() { return g_mostrados; }
void PruebaMensajes::Limpiar() { g_mostrados.clear(); }
