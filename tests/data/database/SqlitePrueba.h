#pragma once

#include <QList>
#include <QString>

// SQLite at first hand, for the tests of what the station sends its database.
namespace SqlitePrueba
{
// Runs the script on the database file, creating it when missing.
void Ejecutar(const QString &archivo, const char *sql);

// Whether another program could write the file now, without waiting: a
// change to its header's user version, made and kept.
bool Escribible(const QString &archivo);

// A statement SQLite ran on gConexion, with the address of its compiled
// statement (one address per prepared statement).
struct Enviado {
    QString texto;
    const void *sentencia;
};
// Starts recording what gConexion runs, from an empty record.
void AnotarEnviados();
// What was run since the last call.
QList<Enviado> Enviados();
// The same, the texts only.
QStringList TextosEnviados();
} // namespace SqlitePrueba
