#pragma once

#include <QByteArray>
#include <QList>

#include <memory>

// The sockets under the instance lookup, one form per platform (POSIX
// sockets, Winsock). Addresses travel as the bytes of a sockaddr.
namespace InstanciaSql
{
// Every address of the host, for UDP port 1434; empty when the name does not
// resolve. Blocks for as long as the lookup takes.
QList<QByteArray> DireccionesHost(const QByteArray &nombre);

// A UDP socket connected to one address, so that a host where no browser
// listens answers "refused" at once.
class SocketNavegador
{
public:
    explicit SocketNavegador(const QByteArray &direccion);
    ~SocketNavegador();
    SocketNavegador(const SocketNavegador &) = delete;
    SocketNavegador &operator=(const SocketNavegador &) = delete;

    bool Abierto() const { return d != nullptr; }
    bool Enviar(const QByteArray &datos);

    enum class Llegada { Nada, Datos, Rechazo };
    // Waits up to `ms` for one datagram, which Datos puts in `datos`.
    Llegada Recibir(int ms, QByteArray &datos);

private:
    struct Datos;
    std::unique_ptr<Datos> d;
};
} // namespace InstanciaSql
