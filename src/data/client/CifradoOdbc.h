#pragma once

#include "data/client/ClienteBD.h"

#include <QMap>
#include <QString>

// The connection's TLS as the platform's ODBC driver for SQL Server takes it:
// the ODBC connection string for an OLE DB one's keywords (LeerCadenaOleDb),
// whose "data source" is the server (an instance already resolved to its
// port). Throws ErrorSistema for a setting that cannot be handed to the driver.
QString CadenaOdbcCifrada(QMap<QString, QString> claves, const OpcionesCliente &opciones);
