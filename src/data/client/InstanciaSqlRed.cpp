// POSIX form of the instance lookup's sockets.
#include "data/client/InstanciaSqlRed.h"

#include <cerrno>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
constexpr char PuertoNavegador[] = "1434";
} // namespace

namespace InstanciaSql
{

QList<QByteArray> DireccionesHost(const QByteArray &nombre)
{
    addrinfo pista{};
    pista.ai_family = AF_UNSPEC;
    // Without a socket type getaddrinfo may list the same address once for each type, and each
    // copy would be asked in turn.
    pista.ai_socktype = SOCK_DGRAM;
    addrinfo *lista = nullptr;
    QList<QByteArray> direcciones;
    // The port given here is stored in every sockaddr returned, so the constructor connects
    // without setting one.
    if (::getaddrinfo(nombre.constData(), PuertoNavegador, &pista, &lista) == 0) {
        for (const addrinfo *a = lista; a; a = a->ai_next)
            direcciones.append(
                QByteArray(reinterpret_cast<const char *>(a->ai_addr), a->ai_addrlen));
        ::freeaddrinfo(lista);
    }
    return direcciones;
}

struct SocketNavegador::Datos {
    int s;
};

SocketNavegador::SocketNavegador(const QByteArray &direccion)
{
    const auto *dir = reinterpret_cast<const sockaddr *>(direccion.constData());
    const int s = ::socket(dir->sa_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return;
    // Connecting a UDP socket sends nothing; it fixes the peer, which lets send go without an
    // address and lets a refusal reach recv.
    if (::connect(s, dir, socklen_t(direccion.size())) != 0) {
        ::close(s);
        return;
    }
    // Set only once connected, so Abierto means ready to send; the failed paths close s themselves
    // because the destructor closes only through d.
    d.reset(new Datos{s});
}

SocketNavegador::~SocketNavegador()
{
    if (d)
        ::close(d->s);
}

bool SocketNavegador::Enviar(const QByteArray &datos)
{
    return ::send(d->s, datos.constData(), size_t(datos.size()), 0) >= 0;
}

SocketNavegador::Llegada SocketNavegador::Recibir(int ms, QByteArray &datos)
{
    pollfd espera{d->s, POLLIN, 0};
    // A timeout and a failed poll both count as nothing received.
    if (::poll(&espera, 1, ms) <= 0)
        return Llegada::Nada;
    char respuesta[4096];
    const ssize_t n = ::recv(d->s, respuesta, sizeof respuesta, 0);
    if (n < 0 && errno == ECONNREFUSED)
        return Llegada::Rechazo;
    // Zero is an empty datagram here, not a closed connection.
    if (n <= 0)
        return Llegada::Nada;
    datos = QByteArray(respuesta, n);
    return Llegada::Datos;
}

} // namespace InstanciaSql
