#pragma once

#include <QByteArray>
#include <QString>

// Hive files of a test, in the scratch XDG folders the test runs with.
namespace ColmenasPrueba
{

enum class Codificacion { Utf16, Utf8, Utf8ConBom };

QString RutaUsuario(); // HKEY_CURRENT_USER
QString RutaSistema(); // HKEY_LOCAL_MACHINE, in the first XDG configuration folder

// Writes the lines (joined with CRLF for UTF-16, as exported; LF otherwise)
// after the format's header line.
void Escribir(const QString &ruta, const QString &lineas,
              Codificacion codificacion = Codificacion::Utf16);
QByteArray Bytes(const QString &ruta);
// The file's text, whatever its encoding.
QString Texto(const QString &ruta);

// Removes both hives and their folders.
void Borrar();

} // namespace ColmenasPrueba
