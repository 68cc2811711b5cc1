/*
 * Writes the credentials file where RutaCredenciales points, creating its folder and replacing
 * earlier content.
 */
#include "tests/data/database/CredencialesPrueba.h"
#include "data/database/Credenciales.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

void EscribirCredenciales(const QByteArray &texto, QFile::Permissions permisos)
{
    QVERIFY(QDir().mkpath(QFileInfo(RutaCredenciales()).path()));
    QFile archivo(RutaCredenciales());
    QVERIFY(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    archivo.write(texto);
    archivo.close();
    // Set after writing, so the umask cannot trim them.
    QVERIFY(archivo.setPermissions(permisos));
}
