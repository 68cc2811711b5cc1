#pragma once

#include "data/client/Sentencia.h"

struct sqlite3;
struct sqlite3_stmt;

// A statement prepared once on an open SQLite connection, straight on the
// handle the Qt driver keeps, and executed many times. It reads the rows
// with none of Qt SQL's per-execution work (result set-up, a record per
// row), and gives the values and the errors as the Qt driver does. Freed
// before its connection: the driver cannot close a handle that still has
// statements.
class SentenciaSqlite : public Sentencia
{
public:
    // Throws ErrorSistema. `bd` must be an open QSQLITE connection.
    SentenciaSqlite(const QSqlDatabase &bd, const QString &texto);
    ~SentenciaSqlite() override;
    SentenciaSqlite(const SentenciaSqlite &) = delete;
    SentenciaSqlite &operator=(const SentenciaSqlite &) = delete;

    // Executes with the values in the order of the "?" marks (a null
    // QVariant or null text is NULL), appends every value of every row to
    // `valores`, row after row, and returns the number of columns. Whole
    // numbers come back as qlonglong, reals as double, text as QString,
    // NULL as a null QString. Throws ErrorSistema.
    int Ejecutar(const QList<QVariant> &parametros, QList<QVariant> &valores) override;
    // Stops at the first row, left open on it within a LecturaConjunta.
    int EjecutarPrimera(const QList<QVariant> &parametros, QList<QVariant> &valores) override;

private:
    // Binds the values and reads the rows, all of them or the first.
    int Correr(const QList<QVariant> &parametros, QList<QVariant> &valores, bool todas);

    sqlite3 *m_bd = nullptr;
    sqlite3_stmt *m_sentencia = nullptr;
    bool m_utf8 = false; // the file keeps its texts in UTF-8
};

// The connection's SQLite handle, or null when it is not a QSQLITE one or
// the driver holds a copy of SQLite of its own (see CMakeLists.txt).
sqlite3 *ManejadorSqlite(const QSqlDatabase &bd);
