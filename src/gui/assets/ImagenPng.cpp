/*
 * Reads PNGs with format detection switched off; the pixmap route adds a cache.
 */
#include "gui/assets/ImagenPng.h"

#include <QImageReader>
#include <QPixmapCache>

using namespace Qt::StringLiterals;

QImage ImagenPngColores(const QString &ruta)
{
    QImageReader lector(ruta, "png");
    lector.setAutoDetectImageFormat(false);
    return lector.read();
}

QPixmap ImagenPng(const QString &ruta)
{
    // The prefix keeps these keys apart from others in the application-wide pixmap cache.
    const QString clave = u"velto-png:"_s + ruta;
    QPixmap imagen;
    if (QPixmapCache::find(clave, &imagen))
        return imagen;
    imagen = QPixmap::fromImage(ImagenPngColores(ruta));
    QPixmapCache::insert(clave, imagen);
    return imagen;
}
