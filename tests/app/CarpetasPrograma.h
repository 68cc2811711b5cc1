#pragma once

#include <QProcessEnvironment>
#include <QString>

// The folders the real program runs with in a test, all below one scratch
// folder: the system's configuration in etc/, the user's in config/ and the
// private runtime folder run/, which also holds the running-copy lock.
namespace CarpetasPrograma
{

// The credentials file's text for the test server's default login.
inline constexpr char Credenciales[] = "Usuario=sa\nClave=pzdwhotlue5\n";

// Makes run/ below the folder, for its owner only, and the credentials file
// below config/; false when it could not.
bool Preparar(const QString &raiz);
// Writes the machine's settings key under etc/ with these value lines.
void EscribirMaquina(const QString &raiz, const QString &valores);
// This process's environment with the XDG folders below the folder and the
// shop's regional settings (es_EC), whatever this machine's are; the
// system's configuration is read from `sistema` when one is given.
QProcessEnvironment Entorno(const QString &raiz, const QString &sistema = {});

} // namespace CarpetasPrograma
