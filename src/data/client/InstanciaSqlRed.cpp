// POSIX form of the instance lookup's sockets.
#include "data/client/InstanciaSqlRed.h"
#include "data/client/InstanciaSql.h"

#include <cerrno>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
constexpr char PuertoNavegador[] = "1434";
constexpr int EsperaReenvioMs = 1000; // UDP may lose the request: ask again
} // namespace

namespace InstanciaSql
{

QList<QByteArray> DireccionesHost(const QByteArray &nombre)
{
    addrinfo pista{};
    pista.ai_family = AF_UNSPEC;
    pista.ai_socktype = SOCK_DGRAM;
    addrinfo *lista = nullptr;
    QList<QByteArray> direcciones;
    if (::getaddrinfo(nombre.constData(), PuertoNavegador, &pista, &lista) == 0) {
        for (const addrinfo *a = lista; a; a = a->ai_next)
            direcciones.append(
                QByteArray(reinterpret_cast<const char *>(a->ai_addr), a->ai_addrlen));
        ::freeaddrinfo(lista);
    }
    return direcciones;
}

quint16 PreguntarNavegador(const QByteArray &direccion, const QByteArray &pregunta,
                           const QString &instancia, QDeadlineTimer plazo)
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
            const QDeadlineTimer reenvio(qMin<qint64>(EsperaReenvioMs, plazo.remainingTime()));
            pollfd espera{s, POLLIN, 0};
            bool rechazado = false;
            while (puerto == 0 && !reenvio.hasExpired()) {
                if (::poll(&espera, 1, int(reenvio.remainingTime())) <= 0)
                    continue;
                char respuesta[4096];
                const ssize_t n = ::recv(s, respuesta, sizeof respuesta, 0);
                if (n < 0 && errno == ECONNREFUSED) {
                    rechazado = true;
                    break;
                }
                if (n > 0)
                    puerto = PuertoEnRespuesta(QByteArrayView(respuesta, n), instancia);
            }
            if (rechazado)
                break;
        }
    }
    ::close(s);
    return puerto;
}

} // namespace InstanciaSql
