/*
 * A TDS server that accepts one connection, keeps what the client's login packet says and never
 * answers. The constructor listens and starts the thread that runs atender. The login fields are
 * written there without a lock, so read them only after esperarLogin, which joins the thread.
 */
#include "tests/data/database/ServidorTdsFalso.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

// recv may deliver a packet in pieces, so this loops until n bytes are in; false means the peer
// closed or an error came first.
bool Leer(int s, char *destino, size_t n)
{
    while (n > 0) {
        const ssize_t r = recv(s, destino, n, 0);
        if (r <= 0)
            return false;
        destino += r;
        n -= size_t(r);
    }
    return true;
}

quint16 Palabra(const QByteArray &b, int i)
{
    return quint16(quint8(b[i])) | quint16(quint8(b[i + 1]) << 8);
}

// Field `n` of the login's offset table, UTF-16LE; the password is scrambled.
QString Campo(const QByteArray &login, int n, bool revuelto = false)
{
    // Each entry is four bytes from byte 36: offset, then length in characters, hence the
    // doubling. Field 1 has them at 40 and 42.
    const int desde = Palabra(login, 36 + 4 * n), largo = Palabra(login, 38 + 4 * n) * 2;
    QByteArray bytes = login.mid(desde, largo);
    if (revuelto)
        for (char &c : bytes) {
            // Undoes the login's scrambling: 0xB3 becomes 0x16, then 0x61, an "a".
            const quint8 x = quint8(c) ^ 0xA5;
            c = char(quint8((x << 4) | (x >> 4)));
        }
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()),
                              bytes.size() / 2);
}

} // namespace

ServidorTdsFalso::ServidorTdsFalso(bool mudo, const char *direccion) : m_mudo(mudo)
{
    m_escucha = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    inet_pton(AF_INET, direccion, &dir.sin_addr);
    socklen_t largo = sizeof dir;
    bind(m_escucha, reinterpret_cast<sockaddr *>(&dir), sizeof dir);
    listen(m_escucha, 1);
    // The port was left at 0, so the system chose one; this reads it back.
    getsockname(m_escucha, reinterpret_cast<sockaddr *>(&dir), &largo);
    m_puerto = ntohs(dir.sin_port);
    m_hilo = std::thread([this] { atender(); });
}

ServidorTdsFalso::~ServidorTdsFalso()
{
    // Wakes an accept still waiting, without which the join would never return.
    shutdown(m_escucha, SHUT_RDWR);
    if (m_hilo.joinable())
        m_hilo.join();
    close(m_escucha);
}

bool ServidorTdsFalso::esperarLogin()
{
    if (m_hilo.joinable())
        m_hilo.join();
    return m_login;
}

void ServidorTdsFalso::atender()
{
    const int s = accept(m_escucha, nullptr, nullptr);
    if (s < 0)
        return;
    char cabecera[8];
    if (Leer(s, cabecera, sizeof cabecera) && cabecera[0] == 0x10) {
        // The header's length is big-endian and includes its own 8 bytes.
        const int largo = (quint8(cabecera[2]) << 8 | quint8(cabecera[3])) - 8;
        QByteArray login(largo, '\0');
        if (largo > 94 && Leer(s, login.data(), size_t(largo))) {
            m_login = true;
            usuario = Campo(login, 1);
            clave = Campo(login, 2, true);
            servidor = Campo(login, 4);
            idioma = Campo(login, 7);
            baseDatos = Campo(login, 8);
        }
    }
    // Mute: holds the connection open, discarding input, until the client gives up.
    if (m_mudo) {
        char resto[512];
        while (recv(s, resto, sizeof resto, 0) > 0) {
        }
    }
    close(s);
}
