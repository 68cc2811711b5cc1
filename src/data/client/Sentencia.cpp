/*
 * Chooses the statement class that fits a connection's driver, and gives classes without a
 * first-row read of their own one built on Ejecutar.
 */
#include "data/client/Sentencia.h"

#include "data/client/SentenciaOdbc.h"
#include "data/client/SentenciaQt.h"
#include "data/client/SentenciaSqlite.h"

std::unique_ptr<Sentencia> PrepararSentencia(const QSqlDatabase &bd, const QString &texto)
{
    if (EsOdbc(bd))
        return std::make_unique<SentenciaOdbc>(bd, texto);
    if (ManejadorSqlite(bd))
        return std::make_unique<SentenciaSqlite>(bd, texto);
    return std::make_unique<SentenciaQt>(bd, texto);
}

int Sentencia::EjecutarPrimera(const QList<QVariant> &parametros, QList<QVariant> &valores)
{
    const qsizetype antes = valores.size();
    const int columnas = Ejecutar(parametros, valores);
    // Three columns and four rows append 12 values; the first 3 stay, after whatever the list
    // already held.
    if (valores.size() - antes > columnas)
        valores.resize(antes + columnas);
    return columnas;
}
