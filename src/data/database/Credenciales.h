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
    int lineaUsuario = 0; // the file's lines they were read from; 0: none
    int lineaClave = 0;
};

QString RutaCredenciales();

// Throws ErrorSistema, naming the file and what it must hold, when it is
// missing, has no "Usuario=" line, cannot be read or group or others may
// access it. A missing "Clave=" line is an empty password.
Credenciales LeerCredenciales();
