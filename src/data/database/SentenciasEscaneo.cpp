/*
 * Runs statements with parameters from a cache keyed by their text. LeerValores and LeerPrimera
 * take the statement from Preparada, which prepares it on gConexion at first use, and LeerDato
 * reduces the rows to one text. The cached statements belong to the current connection, so the
 * cache has to be emptied before that connection is replaced.
 */
#include "data/database/SentenciasEscaneo.h"

#include "data/client/ClienteBD.h"
#include "data/client/Sentencia.h"
#include "platform/process/PeticionTerminar.h"

#include <QCoreApplication>

#include <map>
#include <memory>

namespace
{

std::map<QString, std::unique_ptr<Sentencia>> &Guardadas()
{
    static std::map<QString, std::unique_ptr<Sentencia>> guardadas;
    return guardadas;
}

// The reference is good until the next OlvidarSentencias, so callers use it at once and do not
// keep it.
Sentencia &Preparada(const QString &texto)
{
    auto &guardadas = Guardadas();
    if (auto it = guardadas.find(texto); it != guardadas.end())
        return *it->second;
    // A static, so the routine is registered once even when the cache is emptied and filled again.
    static const bool registrado = [] {
        qAddPostRoutine(OlvidarSentencias); // runs before the connections go
        return true;
    }();
    Q_UNUSED(registrado);
    return *guardadas.emplace(texto, PrepararSentencia(gConexion(), texto)).first->second;
}

} // namespace

FilasLeidas LeerValores(const QString &texto, const QList<QVariant> &parametros)
{
    const EsperaSinEventos espera; // a stopped server holds the call up to its timeout
    QList<QVariant> valores;
    const int columnas = Preparada(texto).Ejecutar(parametros, valores);
    return FilasLeidas(columnas, std::move(valores));
}

FilasLeidas LeerPrimera(const QString &texto, const QList<QVariant> &parametros)
{
    const EsperaSinEventos espera;
    QList<QVariant> valores;
    const int columnas = Preparada(texto).EjecutarPrimera(parametros, valores);
    return FilasLeidas(columnas, std::move(valores));
}

QString LeerDato(const QString &texto, const QList<QVariant> &parametros)
{
    const FilasLeidas filas = LeerValores(texto, parametros);
    if (filas.isEmpty())
        return {};
    // A result that is not empty has at least one column, so the first value exists.
    const QVariant &valor = filas.fila(0)[0];
    return valor.isNull() ? QString() : TextoRegional(valor);
}

void OlvidarSentencias()
{
    Guardadas().clear();
}
