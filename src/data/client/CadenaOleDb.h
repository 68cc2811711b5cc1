#pragma once

#include <QMap>
#include <QString>

// OLE DB connection strings: "Keyword=value;Keyword=value". Keywords are
// matched without regard to case or surrounding blanks; a value holding ";",
// a quote or outer blanks travels in double quotes, inner quotes doubled.

// Keyword (lower case, trimmed) to value.
QMap<QString, QString> LeerCadenaOleDb(const QString &cadena);

// The value as it must be written after "Keyword=": unchanged unless it needs quotes.
QString ValorOleDb(const QString &valor);

// The ODBC connection string that says to the named driver what the OLE DB
// string's keywords (as LeerCadenaOleDb gives them) say to the SQL Server
// provider. Throws ErrorSistema for a value the driver cannot be given.
QString CadenaOdbc(const QMap<QString, QString> &claves, const QString &controlador);
