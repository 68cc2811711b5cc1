#pragma once

#include <QByteArray>
#include <QFile>

// Writes the station's credentials file of a test with the given permissions.
void EscribirCredenciales(const QByteArray &texto, QFile::Permissions permisos);
