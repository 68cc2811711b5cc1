/*
 * Works on SQLite through its C interface. One part opens a database file on its own connection,
 * to run a script or try a write; the other hooks a trace callback onto the handle inside
 * gConexion, gathers each statement in g_enviados and hands that list over. Recording needs
 * gConexion already open.
 */
#include "tests/data/database/SqlitePrueba.h"

#include "data/database/BaseDatos.h"

#include <QSqlDriver>
#include <QStringList>
#include <QTest>

#include <sqlite3.h>
#include <utility>

namespace
{
QList<SqlitePrueba::Enviado> g_enviados;

int Anotar(unsigned, void *, void *sentencia, void *)
{
    auto *s = static_cast<sqlite3_stmt *>(sentencia);
    g_enviados.append({QString::fromUtf8(sqlite3_sql(s)), s});
    return 0;
}
} // namespace

void SqlitePrueba::Ejecutar(const QString &archivo, const char *sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(archivo.toUtf8().constData(), &db), SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const QByteArray texto = error ? QByteArray(error) : QByteArray();
    sqlite3_free(error);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, texto.constData());
}

bool SqlitePrueba::Escribible(const QString &archivo)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(archivo.toUtf8().constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // With no wait, a lock held by another connection fails the write at once.
    sqlite3_busy_timeout(db, 0);
    const int rc = sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

void SqlitePrueba::AnotarEnviados()
{
    g_enviados.clear();
    const QVariant h = gConexion().driver()->handle();
    // The QVariant holds the sqlite3 pointer itself, so its data is a pointer to that pointer.
    sqlite3 *db = *static_cast<sqlite3 *const *>(h.data());
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, Anotar, nullptr);
}

QList<SqlitePrueba::Enviado> SqlitePrueba::Enviados()
{
    // Handing the list over empties it, so each call returns only what ran since the one before.
    return std::exchange(g_enviados, {});
}

QStringList SqlitePrueba::TextosEnviados()
{
    QStringList textos;
    for (const Enviado &e : Enviados())
        textos.append(e.texto);
    return textos;
}
