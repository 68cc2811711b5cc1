#pragma once

#include <QKeyEvent>
#include <QString>

// The character a key types, as the key handlers take it: the event's text,
// and for Enter, which some platforms send without its character (Qt's VNC
// server writes a NUL), the carriage return the others write.
inline QString TextoTecla(const QKeyEvent &tecla)
{
    const bool intro = tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter;
    const bool sinCaracter = tecla.text().isEmpty() || tecla.text() == QChar(u'\0');
    return intro && sinCaracter ? QStringLiteral("\r") : tecla.text();
}
