#pragma once

#include <QByteArrayView>
#include <QDeadlineTimer>
#include <QString>

#include <optional>

// A named instance of SQL Server ("HOST\INSTANCE") listens on a port that the
// server's browser service tells on UDP port 1434. The ODBC driver's own
// lookup waits as long as it likes, so the client asks first, within the
// login timeout, and then connects to "HOST,PORT".
namespace InstanciaSql
{
struct Destino {
    QString servidor;
    QString instancia;
};

// "HOST\INSTANCE" in its parts; nothing for a source that names a port
// (",PORT"), no instance, or no host.
std::optional<Destino> Separar(const QString &origen);

// The request for one instance: 0x04, the name, a closing zero.
QByteArray Pregunta(const QString &instancia);

// The TCP port of `instancia` in a browser's reply (0x05, a 16-bit
// little-endian length, then "Name;value;...;;" records); 0 when the reply
// is malformed or gives that instance no TCP port.
quint16 PuertoEnRespuesta(QByteArrayView respuesta, const QString &instancia);

// Asks the browser of `servidor` for the port of `instancia`, giving up when
// `plazo` expires. Throws ErrorSistema naming the host and the instance.
quint16 ResolverPuerto(const Destino &destino, QDeadlineTimer plazo);
} // namespace InstanciaSql
