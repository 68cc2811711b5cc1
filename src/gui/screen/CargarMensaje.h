#pragma once

#include <QByteArray>
#include <QString>

// The shop message for the banner: every line of "Mensaje.txt" in the program's
// folder, each followed by CR LF. A missing or unreadable file gives the empty
// text. The file is read as UTF-8 when it is valid UTF-8 (a file written on a
// Linux station), otherwise in the Windows-1252 code page.
QString CargarMensaje();

// The same, from the file "Mensaje.txt" in the given folder.
QString CargarMensaje(const QString &Carpeta);

// The file's bytes as text: UTF-8 when they are valid UTF-8 to the end (a
// leading byte-order mark dropped), otherwise Windows-1252.
QString DecodificarMensaje(const QByteArray &bytes);
