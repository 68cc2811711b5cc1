#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>

// A statement prepared once on an open connection and executed many times,
// in the form that costs its driver least: over ODBC with its parameters
// bound once (SentenciaOdbc), on SQLite straight on the driver's handle
// (SentenciaSqlite), else Qt SQL's own prepared query (SentenciaQt). Freed
// before its connection.
class Sentencia
{
public:
    virtual ~Sentencia() = default;

    // Executes with the values in the order of the "?" marks (a null
    // QVariant or null text is NULL), appends every value of every row to
    // `valores`, row after row, and returns the number of columns. Decimals
    // and money come back as doubles, whole numbers as qlonglong, text as
    // QString, NULL as a null value. Throws ErrorSistema.
    virtual int Ejecutar(const QList<QVariant> &parametros, QList<QVariant> &valores) = 0;
    // The same, appending the first row's values only (none for no row). On
    // SQLite, within a LecturaConjunta, the statement may stay open on it.
    virtual int EjecutarPrimera(const QList<QVariant> &parametros, QList<QVariant> &valores);
};

// `texto` prepared for `bd`, which must be open. Throws ErrorSistema.
std::unique_ptr<Sentencia> PrepararSentencia(const QSqlDatabase &bd, const QString &texto);
