/*
 * Finds the TCP port of a named SQL Server instance by asking the server's browser service over
 * UDP. A caller splits an origin such as "SRV\UNO" with Separar and hands the result to
 * ResolverPuerto, which looks up the host's addresses and asks them in turn until one gives a
 * port. The lookup and all the addresses share one deadline. Internally 0 means "no port", and
 * ResolverPuerto turns it into an exception once no address is left.
 */
#include "dbclient/InstanciaSql.h"

#include "base/ErrorSistema.h"

#include <QList>

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

constexpr char PuertoNavegador[] = "1434";
constexpr int EsperaReenvioMs = 1000; // UDP may lose the request: ask again

// The host's addresses. A name lookup has no timeout of its own either, so it
// runs aside and is left to finish alone when the time is up.
QList<QByteArray> Direcciones(const QString &servidor, QDeadlineTimer plazo)
{
    struct Estado {
        std::mutex mutex;
        std::condition_variable listo;
        bool hecho = false;
        QList<QByteArray> direcciones;
    };
    // Owned jointly by the caller and the detached thread, so a lookup that outlives the wait
    // still writes to live memory; whichever ends last frees it.
    auto estado = std::make_shared<Estado>();
    std::thread([estado, nombre = servidor.toUtf8()] {
        addrinfo pista{};
        pista.ai_family = AF_UNSPEC;
        // With one socket type set, getaddrinfo does not list the same address again for each
        // type.
        pista.ai_socktype = SOCK_DGRAM;
        addrinfo *lista = nullptr;
        QList<QByteArray> direcciones;
        if (::getaddrinfo(nombre.constData(), PuertoNavegador, &pista, &lista) == 0) {
            for (const addrinfo *a = lista; a; a = a->ai_next)
                direcciones.append(
                    QByteArray(reinterpret_cast<const char *>(a->ai_addr), a->ai_addrlen));
            ::freeaddrinfo(lista);
        }
        // The finished list is moved in under the lock, so a caller whose time ran out sees an
        // empty list and never half of one.
        const std::lock_guard bloqueo(estado->mutex);
        estado->direcciones = std::move(direcciones);
        estado->hecho = true;
        estado->listo.notify_all();
    }).detach();
    std::unique_lock bloqueo(estado->mutex);
    // The predicate covers a lookup that ended before the wait began, as well as a spurious
    // wake-up.
    estado->listo.wait_until(bloqueo, plazo.deadline<std::chrono::steady_clock>(),
                             [&] { return estado->hecho; });
    return estado->direcciones;
}

// One address: the port, or 0 when it does not answer in time.
quint16 Preguntar(const QByteArray &direccion, const QByteArray &pregunta, const QString &instancia,
                  QDeadlineTimer plazo)
{
    const auto *dir = reinterpret_cast<const sockaddr *>(direccion.constData());
    const int s = ::socket(dir->sa_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return 0;
    // Connected, so a host with no browser answers "refused" at once.
    quint16 puerto = 0;
    if (::connect(s, dir, socklen_t(direccion.size())) == 0) {
        while (puerto == 0 && !plazo.hasExpired()) {
            if (::send(s, pregunta.constData(), size_t(pregunta.size()), 0) < 0)
                break;
            // A round lasts one second or whatever time is left: with 2500 ms to go, the question
            // is sent at about 0, 1000 and 2000 ms.
            const QDeadlineTimer reenvio(qMin<qint64>(EsperaReenvioMs, plazo.remainingTime()));
            pollfd espera{s, POLLIN, 0};
            bool rechazado = false;
            while (puerto == 0 && !reenvio.hasExpired()) {
                // After a timeout or an interrupted poll, the loop's own clock decides whether to
                // go on waiting.
                if (::poll(&espera, 1, int(reenvio.remainingTime())) <= 0)
                    continue;
                char respuesta[4096];
                const ssize_t n = ::recv(s, respuesta, sizeof respuesta, 0);
                if (n < 0 && errno == ECONNREFUSED) {
                    rechazado = true;
                    break;
                }
                // An answer without a port for this instance leaves puerto at 0, and the round
                // goes on listening.
                if (n > 0)
                    puerto =
                        InstanciaSql::PuertoEnRespuesta(QByteArrayView(respuesta, n), instancia);
            }
            if (rechazado)
                break;
        }
    }
    ::close(s);
    return puerto;
}

} // namespace

namespace InstanciaSql
{

std::optional<Destino> Separar(const QString &origen)
{
    const QString limpio = origen.trimmed();
    const qsizetype barra = limpio.indexOf(u'\\');
    // A comma means the origin already carries a port, as in "SRV\UNO,1433", so there is nothing
    // to ask. A backslash in first place leaves no server name.
    if (barra <= 0 || limpio.contains(u','))
        return std::nullopt;
    Destino destino{limpio.left(barra).trimmed(), limpio.mid(barra + 1).trimmed()};
    if (destino.servidor.isEmpty() || destino.instancia.isEmpty())
        return std::nullopt;
    return destino;
}

QByteArray Pregunta(const QString &instancia)
{
    // "UNO" makes five bytes: the 4, three letters and the closing zero.
    return QByteArray(1, '\x04') + instancia.toLocal8Bit() + '\0';
}

quint16 PuertoEnRespuesta(QByteArrayView respuesta, const QString &instancia)
{
    if (respuesta.size() < 3 || respuesta[0] != '\x05')
        return 0;
    // The low byte comes first: 0x2C 0x01 is 0x012C, or 300. Without the quint8 casts, a byte
    // above 0x7F could turn negative.
    const auto largo = qsizetype(quint8(respuesta[1]) | quint8(respuesta[2]) << 8);
    // sliced needs the range to lie inside the data, so a length beyond the bytes received is
    // refused.
    if (largo > respuesta.size() - 3)
        return 0;
    // Each record is name;value pairs and ends in an empty field (";;").
    const QList<QByteArray> campos = respuesta.sliced(3, largo).toByteArray().split(';');
    // True while the walk is in the wanted instance's record. In "InstanceName;UNO;tcp;1433;;" the
    // first pair sets it, the second returns 1433, and an empty field would reset it.
    bool suya = false;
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
            const uint puerto = valor.toUInt(&ok);
            // The range is tested before the cast, which would otherwise turn 65537 into port 1.
            return ok && puerto > 0 && puerto <= 0xFFFF ? quint16(puerto) : 0;
        }
        i += 2;
    }
    return 0;
}

quint16 ResolverPuerto(const Destino &destino, QDeadlineTimer plazo)
{
    const QByteArray pregunta = Pregunta(destino.instancia);
    // Once the deadline has passed, Preguntar sends nothing, so the remaining addresses are gone
    // through quickly.
    for (const QByteArray &direccion : Direcciones(destino.servidor, plazo))
        if (const quint16 puerto = Preguntar(direccion, pregunta, destino.instancia, plazo))
            return puerto;
    // An empty address list, from a failed or late name lookup, ends here as well.
    throw ErrorSistema(
        NumeroError::ErrorProveedor,
        u"No se puede llegar a la instancia \"%1\" del servidor \"%2\": el "
        u"servidor no dice su puerto (UDP 1434)."_s.arg(destino.instancia, destino.servidor));
}

} // namespace InstanciaSql
