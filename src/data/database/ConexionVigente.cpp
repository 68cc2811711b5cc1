/*
 * Keeps a single record of the last connection's parameters and opens the connection again from
 * it. ConectarBD writes the record through RecordarConexion and Reconectar calls ConectarBD in
 * turn, so a reopening renews it.
 */
#include "data/database/ConexionVigente.h"

#include "data/client/IdentidadArchivo.h"

#include <optional>

namespace
{
struct Vigente {
    QString baseDatos;
    QString servidor;
    AjustesBD ajustes;
    QString archivo;
    IdentidadArchivo identidad;
};

std::optional<Vigente> &Ultima()
{
    static std::optional<Vigente> ultima;
    return ultima;
}
} // namespace

void RecordarConexion(const QString &BaseDatos, const QString &Servidor, const AjustesBD &ajustes,
                      const QString &archivo)
{
    Ultima() = Vigente{BaseDatos, Servidor, ajustes, archivo,
                       archivo.isEmpty() ? IdentidadArchivo{} : IdentidadDe(archivo)};
}

bool ReabrirSiReemplazada()
{
    const std::optional<Vigente> &ultima = Ultima();
    if (!ultima || ultima->archivo.isEmpty() || IdentidadDe(ultima->archivo) == ultima->identidad)
        return false;
    Reconectar();
    return true;
}

void Reconectar()
{
    if (!Ultima())
        return;
    // ConectarBD takes references, which would change under it if they pointed into the record.
    // With 15 seconds for the login and 5 for a statement, the login gets 5.
    Vigente ultima = *Ultima(); // ConectarBD records it anew
    // An attempt that finds the server hung holds the window no longer than
    // a statement would.
    ultima.ajustes.segundosLogin =
        qMin(ultima.ajustes.segundosLogin, ultima.ajustes.segundosConsulta);
    ConectarBD(ultima.baseDatos, ultima.servidor, ultima.ajustes);
}
