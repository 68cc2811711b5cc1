#pragma once

#include "data/database/BaseDatos.h"

// The connection ConectarBD opened last, kept so it can be opened again the
// same way: when its SQLite file was replaced, or when it was lost.

// ConectarBD's record of what it opens; `archivo` is the SQLite file, empty
// for SQL Server. The file's identity is taken now, once it is open.
void RecordarConexion(const QString &BaseDatos, const QString &Servidor, const AjustesBD &ajustes,
                      const QString &archivo);

// On SQLite, when another file now bears the name (a new copy renamed over
// it), opens that one before the next lookup; true when it did. One stat()
// of the file. Throws ErrorSistema when the new file cannot be opened.
bool ReabrirSiReemplazada();

// Opens the last connection again, waiting for the login no longer than
// for a statement. Throws ErrorSistema.
void Reconectar();
