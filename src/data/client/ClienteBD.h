#pragma once

#include "base/ErrorSistema.h"

#include <QSqlDatabase>
#include <QString>

class QSqlError;

// The database client: opens a Qt SQL connection from an OLE DB connection
// string and reports its failures as the system's errors.

// What the connection string does not carry.
struct OpcionesCliente {
    QString controladorOdbc;                     // ODBC driver that reaches SQL Server
    int segundosLogin = 15;                      // the open gives up after this long
    int segundosConsulta = 5;                    // so does a statement, or a wait for a locked file
    QString cifrado = QStringLiteral("request"); // the login's TLS: off, request or require
    QString autoridades; // PEM file of the authorities "require" trusts; empty: the system's
};

// The SQL the connected server speaks.
enum class Dialecto { SqlServer, SQLite };

// Opens the connection `nombre` (replacing an earlier one of that name).
// "Provider=SQLOLEDB.1" goes through ODBC; "Provider=SQLite" opens the existing
// file named by "Data Source", never creating one. Throws ErrorSistema.
void AbrirConexion(const QString &nombre, const QString &cadena, const OpcionesCliente &opciones);

Dialecto DialectoDe(const QSqlDatabase &bd);

// The statement timeout the connection was opened with, in seconds.
int SegundosConsulta(const QSqlDatabase &bd);

// The provider's number and description. "No such table" becomes
// DB_E_NOTABLE on every backend. `secreto`, when given, is masked in the text.
ErrorSistema ErrorDeBD(const QSqlError &error, const QString &secreto = {});

// The text with "****" wherever the secret stands on its own: not where its
// letters are only part of a longer word ("e" in "exist"), so a short
// password leaves the rest of a message readable.
QString OcultarSecreto(QString texto, const QString &secreto);
