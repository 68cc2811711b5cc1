#pragma once

#include "data/client/Sentencia.h"

#include <memory>

// A statement prepared once on an open ODBC connection and executed many
// times. Its parameters stay bound to buffers of its own, so the driver
// prepares the statement at the first execution and afterwards only executes
// it: one request and one round trip each time. (Qt SQL binds the parameters
// again at every execution, which makes the driver prepare again too.)
// Reads forward only, with no server cursor. Freed before its connection.
class SentenciaOdbc : public Sentencia
{
public:
    // Throws ErrorSistema. `bd` must be an open QODBC connection.
    SentenciaOdbc(const QSqlDatabase &bd, const QString &texto);
    ~SentenciaOdbc() override;
    SentenciaOdbc(const SentenciaOdbc &) = delete;
    SentenciaOdbc &operator=(const SentenciaOdbc &) = delete;

    // Executes with the values in the order of the "?" marks (text, whole
    // numbers, doubles; a null QVariant is NULL), appends every value of every
    // row to `valores`, row after row, and returns the number of columns.
    // Decimals and money come back as doubles, as Qt SQL's low-precision policy
    // reads them. Throws ErrorSistema.
    int Ejecutar(const QList<QVariant> &parametros, QList<QVariant> &valores) override;

private:
    struct Datos;
    std::unique_ptr<Datos> d;
};

// Whether the connection goes through ODBC, so SentenciaOdbc applies.
bool EsOdbc(const QSqlDatabase &bd);
