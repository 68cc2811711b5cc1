#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QString>

// The sockets under the instance lookup, one form per platform (POSIX
// sockets, Winsock). Addresses travel as the bytes of a sockaddr.
namespace InstanciaSql
{
// Every address of the host, for UDP port 1434; empty when the name does not
// resolve. Blocks for as long as the lookup takes.
QList<QByteArray> DireccionesHost(const QByteArray &nombre);

// Sends the request to one address, again each second, until an answer names
// the instance's port or `plazo` expires; 0 when none does, or at once when
// the host refuses (no browser listens there).
quint16 PreguntarNavegador(const QByteArray &direccion, const QByteArray &pregunta,
                           const QString &instancia, QDeadlineTimer plazo);
} // namespace InstanciaSql
