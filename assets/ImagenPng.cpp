#include "assets/ImagenPng.h"

#include <QImageReader>
#include <QPixmapCache>

using namespace Qt::StringLiterals;

QPixmap ImagenPng(const QString &ruta)
{
    const QString clave = u"velto-png:"_s + ruta;
    QPixmap imagen;
    if (QPixmapCache::find(clave, &imagen))
        return imagen;
    QImageReader lector(ruta, "png");
    lector.setAutoDetectImageFormat(false);
    imagen = QPixmap::fromImage(lector.read());
    QPixmapCache::insert(clave, imagen);
    return imagen;
}
