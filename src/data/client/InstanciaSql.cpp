/*
 * Turns a named SQL Server instance into its TCP port by asking the host's browser service over
 * UDP. Separar first splits the data source; ResolverPuerto then builds one request, looks the
 * host's addresses up on a side thread and puts the request to them one after another, reading
 * each datagram with PuertoEnRespuesta. The first port found ends the search. A single deadline
 * covers the name lookup and all the addresses, so time spent on one is gone for the next.
 */
#include "data/client/InstanciaSql.h"
#include "data/client/InstanciaSqlRed.h"

#include "base/ErrorSistema.h"

#include <QList>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace
{
constexpr int EsperaReenvioMs = 1000; // UDP may lose the request: ask again

// Sends the request to one address, again each second, until an answer names
// the instance's port or `plazo` expires; 0 when none does, or at once when
// the host refuses (no browser listens there).
quint16 PreguntarNavegador(const QByteArray &direccion, const QByteArray &pregunta,
                           const QString &instancia, QDeadlineTimer plazo)
{
    InstanciaSql::SocketNavegador socket(direccion);
    if (!socket.Abierto())
        return 0;
    using Llegada = InstanciaSql::SocketNavegador::Llegada;
    while (!plazo.hasExpired()) {
        if (!socket.Enviar(pregunta))
            return 0;
        // Cut to the time left: with 300 ms to go the wait is 300 ms, not 1000.
        const QDeadlineTimer reenvio(qMin<qint64>(EsperaReenvioMs, plazo.remainingTime()));
        while (!reenvio.hasExpired()) {
            QByteArray respuesta;
            const Llegada llegada = socket.Recibir(int(reenvio.remainingTime()), respuesta);
            if (llegada == Llegada::Rechazo)
                return 0;
            // A datagram without the instance's port does not end the wait; listening goes on
            // until the next resend.
            if (llegada == Llegada::Datos)
                if (const quint16 puerto = InstanciaSql::PuertoEnRespuesta(respuesta, instancia))
                    return puerto;
        }
    }
    return 0;
}

// The host's addresses. A name lookup has no timeout of its own, so it runs
// aside and is left to finish alone when the time is up.
QList<QByteArray> Direcciones(const QString &servidor, QDeadlineTimer plazo)
{
    struct Estado {
        std::mutex mutex;
        std::condition_variable listo;
        bool hecho = false;
        QList<QByteArray> direcciones;
    };
    // Owned by both sides: after a timeout the detached thread still writes here when this
    // function has already returned.
    auto estado = std::make_shared<Estado>();
    std::thread([estado, nombre = servidor.toUtf8()] {
        // Looked up before the mutex is taken; holding it meanwhile would keep the waiting caller
        // from waking at its deadline.
        QList<QByteArray> direcciones = InstanciaSql::DireccionesHost(nombre);
        const std::lock_guard bloqueo(estado->mutex);
        estado->direcciones = std::move(direcciones);
        estado->hecho = true;
        estado->listo.notify_all();
    }).detach();
    std::unique_lock bloqueo(estado->mutex);
    estado->listo.wait_until(bloqueo, plazo.deadline<std::chrono::steady_clock>(),
                             [&] { return estado->hecho; });
    // Still empty after a timeout, which ResolverPuerto turns into its error.
    return estado->direcciones;
}

} // namespace

namespace InstanciaSql
{

std::optional<Destino> Separar(const QString &origen)
{
    const QString limpio = origen.trimmed();
    const qsizetype barra = limpio.indexOf(u'\\');
    // Covers both no backslash (-1) and an empty host (0).
    if (barra <= 0 || limpio.contains(u','))
        return std::nullopt;
    Destino destino{limpio.left(barra).trimmed(), limpio.mid(barra + 1).trimmed()};
    if (destino.servidor.isEmpty() || destino.instancia.isEmpty())
        return std::nullopt;
    return destino;
}

QByteArray Pregunta(const QString &instancia)
{
    return QByteArray(1, '\x04') + instancia.toLocal8Bit() + '\0';
}

quint16 PuertoEnRespuesta(QByteArrayView respuesta, const QString &instancia)
{
    if (respuesta.size() < 3 || respuesta[0] != '\x05')
        return 0;
    // Low byte first: 0x2C 0x01 gives 44 + 256 = 300. Bytes beyond that length are ignored.
    const auto largo = qsizetype(quint8(respuesta[1]) | quint8(respuesta[2]) << 8);
    if (largo > respuesta.size() - 3)
        return 0;
    // Each record is name;value pairs and ends in an empty field (";;").
    const QList<QByteArray> campos = respuesta.sliced(3, largo).toByteArray().split(';');
    bool suya = false;
    // Fields are taken in pairs, but an empty one moves a single step and ends the record. In
    // "InstanceName;A;tcp;1433;;" the first pair sets suya for instance A and the second returns
    // 1433; a tcp field ahead of its record's InstanceName would be passed over.
    for (qsizetype i = 0; i + 1 < campos.size();) {
        if (campos[i].isEmpty()) {
            suya = false;
            ++i;
            continue;
        }
        const QByteArray &nombre = campos[i];
        const QString valor = QString::fromLocal8Bit(campos[i + 1]);
        if (nombre.compare("InstanceName", Qt::CaseInsensitive) == 0)
            suya = valor.compare(instancia, Qt::CaseInsensitive) == 0;
        else if (suya && nombre.compare("tcp", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            // "0", "70000" or text that is no number gives 0, the same as no port.
            const uint puerto = valor.toUInt(&ok);
            return ok && puerto > 0 && puerto <= 0xFFFF ? quint16(puerto) : 0;
        }
        i += 2;
    }
    return 0;
}

quint16 ResolverPuerto(const Destino &destino, QDeadlineTimer plazo)
{
    const QByteArray pregunta = Pregunta(destino.instancia);
    for (const QByteArray &direccion : Direcciones(destino.servidor, plazo))
        if (const quint16 puerto =
                PreguntarNavegador(direccion, pregunta, destino.instancia, plazo))
            return puerto;
    throw ErrorSistema(
        NumeroError::ErrorProveedor,
        u"No se puede llegar a la instancia \"%1\" del servidor \"%2\": el "
        u"servidor no dice su puerto (UDP 1434)."_s.arg(destino.instancia, destino.servidor));
}

} // namespace InstanciaSql
