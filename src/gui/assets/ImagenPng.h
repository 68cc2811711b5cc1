#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// A picture compiled into the program, read as the PNG it is, so no image
// plugin is loaded to find out what it is; kept in the pixmap cache, as
// QPixmap(path) keeps it, so a picture shown twice is read once.
QPixmap ImagenPng(const QString &ruta);
// The same picture as an image in the PNG's own pixel format (a palette
// picture stays a palette image), not cached.
QImage ImagenPngColores(const QString &ruta);
