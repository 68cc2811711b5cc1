#pragma once

#include "data/client/Sentencia.h"

#include <QSqlQuery>

// Qt SQL's prepared query, for a driver with no form of its own here (the
// Windows build's SQLite, whose handle belongs to the driver's own copy).
// Forward only: no scrollable cache built and torn down at each execution.
class SentenciaQt : public Sentencia
{
public:
    // Throws ErrorSistema.
    SentenciaQt(const QSqlDatabase &bd, const QString &texto);

    int Ejecutar(const QList<QVariant> &parametros, QList<QVariant> &valores) override;

private:
    QSqlQuery m_consulta;
};
