#pragma once

#include <QString>

// The station's check for IT (veltoep --comprobar [CODE]), with no screen: the
// settings it reads, each with the file and line it came from, the font
// configuration (FONTCONFIG_FILE when IT's environment chose it), the login, the
// SQL Server instance's port, the connection, the preference table's rows
// and, given a code, the six boxes a scan of it shows. Writes nothing. Runs
// inside an application object on a platform without a screen; returns the
// exit status: 0 when all is well, GuardiaSistema::EstadoError with the
// first problem on standard error.
namespace Comprobacion
{
int Ejecutar(const QString &codigo);
} // namespace Comprobacion
