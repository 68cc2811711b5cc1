// Windows form of the instance lookup's sockets: Winsock 2.
#include "data/client/InstanciaSqlRed.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace
{
constexpr char PuertoNavegador[] = "1434";

// Winsock is started for each use: WSAStartup counts its callers, and the
// lookup runs on a thread of its own.
class Winsock
{
public:
    // Needs m_datos declared before m_listo: members are initialised in that order, and WSAStartup
    // fills m_datos while m_listo is being set.
    Winsock() : m_listo(::WSAStartup(MAKEWORD(2, 2), &m_datos) == 0) {}
    ~Winsock()
    {
        // Only a successful start may be paired with a cleanup.
        if (m_listo)
            ::WSACleanup();
    }
    // A copy would clean up twice for one start.
    Winsock(const Winsock &) = delete;
    Winsock &operator=(const Winsock &) = delete;
    bool Listo() const { return m_listo; }

private:
    WSADATA m_datos{};
    const bool m_listo;
};
} // namespace

namespace InstanciaSql
{

QList<QByteArray> DireccionesHost(const QByteArray &nombre)
{
    // Lives until the return, so getaddrinfo and freeaddrinfo both run with Winsock started.
    const Winsock winsock;
    QList<QByteArray> direcciones;
    if (!winsock.Listo())
        return direcciones;
    addrinfo pista{};
    pista.ai_family = AF_UNSPEC;
    pista.ai_socktype = SOCK_DGRAM;
    addrinfo *lista = nullptr;
    if (::getaddrinfo(nombre.constData(), PuertoNavegador, &pista, &lista) == 0) {
        for (const addrinfo *a = lista; a; a = a->ai_next)
            direcciones.append(
                QByteArray(reinterpret_cast<const char *>(a->ai_addr), int(a->ai_addrlen)));
        ::freeaddrinfo(lista);
    }
    return direcciones;
}

struct SocketNavegador::Datos {
    // Keeps Winsock started for as long as the socket exists: the destructor's body closes s
    // first, and only then does destroying d run the cleanup.
    Winsock winsock;
    SOCKET s = INVALID_SOCKET;
};

SocketNavegador::SocketNavegador(const QByteArray &direccion)
{
    auto datos = std::make_unique<Datos>();
    if (!datos->winsock.Listo())
        return;
    const auto *dir = reinterpret_cast<const sockaddr *>(direccion.constData());
    datos->s = ::socket(dir->sa_family, SOCK_DGRAM, 0);
    if (datos->s == INVALID_SOCKET)
        return;
    // On failure s is closed by hand, as Datos does not close it; the local unique_ptr then ends
    // Winsock and d stays null.
    if (::connect(datos->s, dir, int(direccion.size())) != 0) {
        ::closesocket(datos->s);
        return;
    }
    d = std::move(datos);
}

SocketNavegador::~SocketNavegador()
{
    if (d)
        ::closesocket(d->s);
}

bool SocketNavegador::Enviar(const QByteArray &datos)
{
    return ::send(d->s, datos.constData(), int(datos.size()), 0) != SOCKET_ERROR;
}

// Winsock reports a refusal as a reset connection.
SocketNavegador::Llegada SocketNavegador::Recibir(int ms, QByteArray &datos)
{
    fd_set lectura;
    FD_ZERO(&lectura);
    FD_SET(d->s, &lectura);
    // Splits milliseconds into seconds and microseconds: 1500 becomes 1 and 500000.
    timeval espera{long(ms / 1000), long(ms % 1000 * 1000)};
    // Winsock ignores the first argument, which POSIX uses for the highest descriptor plus one.
    if (::select(0, &lectura, nullptr, nullptr, &espera) <= 0)
        return Llegada::Nada;
    char respuesta[4096];
    const int n = ::recv(d->s, respuesta, sizeof respuesta, 0);
    if (n == SOCKET_ERROR && ::WSAGetLastError() == WSAECONNRESET)
        return Llegada::Rechazo;
    // Also takes in a datagram larger than the buffer, which Winsock reports as an error rather
    // than cutting it silently.
    if (n <= 0)
        return Llegada::Nada;
    datos = QByteArray(respuesta, n);
    return Llegada::Datos;
}

} // namespace InstanciaSql
