// Windows form of the instance lookup's sockets: Winsock 2.
#include "data/client/InstanciaSql.h"
#include "data/client/InstanciaSqlRed.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace
{
constexpr char PuertoNavegador[] = "1434";
constexpr int EsperaReenvioMs = 1000; // UDP may lose the request: ask again

// Winsock is started for each use: WSAStartup counts its callers, and the
// lookup runs on a thread of its own.
class Winsock
{
public:
    Winsock() : m_listo(::WSAStartup(MAKEWORD(2, 2), &m_datos) == 0) {}
    ~Winsock()
    {
        if (m_listo)
            ::WSACleanup();
    }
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

quint16 PreguntarNavegador(const QByteArray &direccion, const QByteArray &pregunta,
                           const QString &instancia, QDeadlineTimer plazo)
{
    const Winsock winsock;
    if (!winsock.Listo())
        return 0;
    const auto *dir = reinterpret_cast<const sockaddr *>(direccion.constData());
    const SOCKET s = ::socket(dir->sa_family, SOCK_DGRAM, 0);
    if (s == INVALID_SOCKET)
        return 0;
    // Connected, so a host with no browser answers at once: Winsock reports
    // the refusal as a reset connection.
    quint16 puerto = 0;
    if (::connect(s, dir, int(direccion.size())) == 0) {
        while (puerto == 0 && !plazo.hasExpired()) {
            if (::send(s, pregunta.constData(), int(pregunta.size()), 0) == SOCKET_ERROR)
                break;
            const QDeadlineTimer reenvio(qMin<qint64>(EsperaReenvioMs, plazo.remainingTime()));
            bool rechazado = false;
            while (puerto == 0 && !reenvio.hasExpired()) {
                fd_set lectura;
                FD_ZERO(&lectura);
                FD_SET(s, &lectura);
                const qint64 ms = reenvio.remainingTime();
                timeval espera{long(ms / 1000), long(ms % 1000 * 1000)};
                if (::select(0, &lectura, nullptr, nullptr, &espera) <= 0)
                    continue;
                char respuesta[4096];
                const int n = ::recv(s, respuesta, sizeof respuesta, 0);
                if (n == SOCKET_ERROR && ::WSAGetLastError() == WSAECONNRESET) {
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
    ::closesocket(s);
    return puerto;
}

} // namespace InstanciaSql
