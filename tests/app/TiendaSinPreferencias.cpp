/*
 * Builds a small SQLite file from scratch through a temporary named connection.
 */
#include "tests/app/TiendaSinPreferencias.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

void CrearTiendaSinPreferencias(const QString &archivo)
{
    QFile::remove(archivo);
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"fixture"_s);
        bd.setDatabaseName(archivo);
        bd.open();
        QSqlQuery(bd).exec(u"create table Productos (IdProducto integer primary key)"_s);
    }
    // The block has ended, so no handle still holds the connection being removed.
    QSqlDatabase::removeDatabase(u"fixture"_s);
}
