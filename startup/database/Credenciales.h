#pragma once

#include <QString>

// The station's database login, kept in a file only its owner may read
// ($XDG_CONFIG_HOME/veltoep/credenciales; on Windows
// %LOCALAPPDATA%\veltoep\credenciales, which only its owner, the
// administrators and the system may read; lines "Usuario=..." and "Clave=...",
// each value as written, blanks included; a line starting with "#" is a comment).
struct Credenciales {
    QString usuario;
    QString clave;
    int lineaUsuario = 0; // the file's lines they were read from; 0: the default
    int lineaClave = 0;
};

QString RutaCredenciales();

// Installs the file with the default login when it is missing. Throws
// ErrorSistema when it cannot be read or group or others may access it.
Credenciales LeerCredenciales();
