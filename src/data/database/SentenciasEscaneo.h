#pragma once

#include "data/database/BaseDatos.h"

#include <QList>
#include <QString>
#include <QVariant>

// The statements run on every scan, each prepared once for the run on
// gConexion and kept until the connection is replaced: over ODBC with its
// parameters bound once, so the server prepares it once and afterwards only
// executes it, one round trip a time; on SQLite straight on its handle.
// Parameters travel in the order of the "?" marks, never in the text.
// Decimals and money come back as doubles. Failures throw ErrorSistema.

// Executes `texto` and reads every row.
FilasLeidas LeerValores(const QString &texto, const QList<QVariant> &parametros);
// Executes `texto` and reads its first row, if any; within a LecturaConjunta
// (data/client/LecturaConjunta.h) the statements after it read in its read.
FilasLeidas LeerPrimera(const QString &texto, const QList<QVariant> &parametros);

// The first row's first value as BuscarDato gives it: in the regional
// format, the empty text for no row or NULL.
QString LeerDato(const QString &texto, const QList<QVariant> &parametros);

// Frees every kept statement; ConectarBD calls it before it replaces the
// connection, and it runs again before the application object goes.
void OlvidarSentencias();
