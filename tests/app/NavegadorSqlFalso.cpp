/*
 * Answers instance queries over UDP from a thread of its own, started by the constructor only if
 * the socket could be bound. The thread shares the first name received with instancia() under
 * m_mutex, and m_fin tells it to stop.
 */
#include "tests/app/NavegadorSqlFalso.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

NavegadorSqlFalso::NavegadorSqlFalso(const char *direccion, int puertoTcp) : m_puertoTcp(puertoTcp)
{
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_port = htons(1434);
    inet_pton(AF_INET, direccion, &dir.sin_addr);
    m_socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_socket >= 0 && bind(m_socket, reinterpret_cast<sockaddr *>(&dir), sizeof dir) != 0) {
        close(m_socket);
        m_socket = -1;
    }
    if (m_socket >= 0)
        m_hilo = std::thread([this] { atender(); });
}

NavegadorSqlFalso::~NavegadorSqlFalso()
{
    // The order matters: the thread sees the flag within about 50 ms, when its poll times out, and
    // the socket is closed only after the join because the thread uses it until then.
    m_fin = true;
    if (m_hilo.joinable())
        m_hilo.join();
    if (m_socket >= 0)
        close(m_socket);
}

QByteArray NavegadorSqlFalso::instancia() const
{
    const std::lock_guard bloqueo(m_mutex);
    return m_instancia;
}

void NavegadorSqlFalso::atender()
{
    // Reply: 0x05, the length (16 bits, little-endian), then name;value pairs.
    const QByteArray datos = "ServerName;PRUEBA;InstanceName;ORVANE;IsClustered;No;Version;"
                             "15.0.2000.5;tcp;" +
                             QByteArray::number(m_puertoTcp) + ";;";
    // With a four-digit port the pairs take 83 bytes, so the length goes out as 0x53 0x00.
    const QByteArray respuesta =
        QByteArray(1, 5) + char(datos.size() & 0xFF) + char(datos.size() >> 8) + datos;
    pollfd espera{m_socket, POLLIN, 0};
    while (!m_fin) {
        if (poll(&espera, 1, 50) <= 0)
            continue;
        char consulta[256];
        sockaddr_in cliente{};
        socklen_t largo = sizeof cliente;
        const ssize_t n = recvfrom(m_socket, consulta, sizeof consulta, 0,
                                   reinterpret_cast<sockaddr *>(&cliente), &largo);
        if (n < 2 || consulta[0] != 4) // CLNT_UCAST_INST: 0x04 and the instance name
            continue;
        QByteArray nombre(consulta + 1, n - 1);
        // The query may end its name with a zero byte: 0x04, "ORVANE" and the zero make n = 8, and
        // the name kept is the 6 letters.
        if (nombre.endsWith('\0'))
            nombre.chop(1);
        {
            const std::lock_guard bloqueo(m_mutex);
            if (m_instancia.isEmpty())
                m_instancia = nombre;
        }
        if (m_puertoTcp > 0)
            sendto(m_socket, respuesta.constData(), size_t(respuesta.size()), 0,
                   reinterpret_cast<sockaddr *>(&cliente), largo);
    }
}
