#include "data/database/SentenciasEscaneo.h"

#include "data/client/ClienteBD.h"
#include "data/client/SentenciaOdbc.h"
#include "data/client/SentenciaSqlite.h"
#include "platform/process/SenalesTerminar.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <map>
#include <memory>

namespace
{

// One kept statement: the ODBC form, the SQLite one, or the Qt query on
// another driver.
struct Sentencia {
    std::unique_ptr<SentenciaOdbc> odbc;
    std::unique_ptr<SentenciaSqlite> sqlite;
    QSqlQuery consulta;
};

std::map<QString, Sentencia> &Guardadas()
{
    static std::map<QString, Sentencia> guardadas;
    return guardadas;
}

Sentencia &Preparada(const QString &texto)
{
    auto &guardadas = Guardadas();
    if (auto it = guardadas.find(texto); it != guardadas.end())
        return it->second;
    static const bool registrado = [] {
        qAddPostRoutine(OlvidarSentencias); // runs before the connections go
        return true;
    }();
    Q_UNUSED(registrado);
    Sentencia s;
    const QSqlDatabase bd = gConexion();
    if (EsOdbc(bd)) {
        s.odbc = std::make_unique<SentenciaOdbc>(bd, texto);
    } else if (ManejadorSqlite(bd)) {
        s.sqlite = std::make_unique<SentenciaSqlite>(bd, texto);
    } else {
        s.consulta = PrepararConsulta(texto);
        s.consulta.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    }
    return guardadas.emplace(texto, std::move(s)).first->second;
}

} // namespace

FilasLeidas LeerValores(const QString &texto, const QList<QVariant> &parametros)
{
    const EsperaSinEventos espera; // a stopped server holds the call up to its timeout
    Sentencia &s = Preparada(texto);
    if (s.odbc) {
        QList<QVariant> valores;
        const int columnas = s.odbc->Ejecutar(parametros, valores);
        return FilasLeidas(columnas, std::move(valores));
    }
    if (s.sqlite) {
        QList<QVariant> valores;
        const int columnas = s.sqlite->Ejecutar(parametros, valores);
        return FilasLeidas(columnas, std::move(valores));
    }
    for (qsizetype i = 0; i < parametros.size(); ++i)
        s.consulta.bindValue(int(i), parametros[i]);
    return LeerValores(s.consulta);
}

QString LeerDato(const QString &texto, const QList<QVariant> &parametros)
{
    const FilasLeidas filas = LeerValores(texto, parametros);
    if (filas.isEmpty())
        return {};
    const QVariant &valor = filas.fila(0)[0];
    return valor.isNull() ? QString() : TextoRegional(valor);
}

void OlvidarSentencias()
{
    Guardadas().clear();
}
