#include "data/client/CadenaOleDb.h"
#include "data/client/CifradoOdbc.h"

using namespace Qt::StringLiterals;

// Windows' "SQL Server" driver: "Encrypt=yes" encrypts the whole session and
// checks the server's certificate against the machine's trusted authorities
// (its name must match the server's); the driver has no key for a file of
// authorities, so CAFile stays unused. Otherwise the server decides: one with
// a certificate encrypts the login always, the session when it forces it.
QString CadenaOdbcCifrada(QMap<QString, QString> claves, const OpcionesCliente &opciones)
{
    return CadenaOdbc(claves, opciones.controladorOdbc) + u";Encrypt="_s +
           (opciones.cifrado == u"require"_s ? u"yes"_s : u"no"_s);
}
