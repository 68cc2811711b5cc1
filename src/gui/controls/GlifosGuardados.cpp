#include "gui/controls/GlifosGuardados.h"

#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QVarLengthArray>

#include <cmath>

namespace
{
// Qt's own limit (QT_MAX_CACHED_GLYPH_SIZE, its environment variable first).
constexpr int kCacheQt = 64;
// Enough for a price's glyphs at each place they take; beyond it, start over.
constexpr qsizetype kMaximoGuardados = 256;

// Qt's outline filling is not quite the same when a glyph moves by whole
// pixels (curves are flattened before the painter's transform, and a few
// pixels of the result depend on both): an image is kept for the exact
// place, font and transform Qt fills the glyph at, so that it holds Qt's
// own pixels. A box's glyphs come back to the same places (prices aligned
// to the right, digits of one width), so few places are kept.
struct Clave {
    QRawFont letra;
    quint32 glifo;
    QPointF usuario;
    QTransform m;
    QRgb color;
    bool operator==(const Clave &) const = default;
};

size_t qHash(const Clave &c, size_t semilla)
{
    return qHashMulti(semilla, c.letra, c.glifo, c.usuario.x(), c.usuario.y(), c.m.m11(), c.m.m22(),
                      c.m.dx(), c.m.dy(), c.color);
}

// A glyph as Qt blends it over transparency, the device pixel its image
// starts at, and the pixels its outline can touch.
struct Guardado {
    QImage imagen;
    QPoint desde;
    QRect tinta;
};

QHash<Clave, Guardado> &Cache()
{
    static QHash<Clave, Guardado> cache;
    return cache;
}

int CacheQt()
{
    static const int tamano = [] {
        const int e = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return e ? e : kCacheQt;
    }();
    return tamano;
}

// The glyph painted alone by Qt with the painter's own transform, on a
// surface reaching its device pixels, and cut out. No image for a glyph
// without ink, nor for one partly off the surface (its ink then says so).
Guardado Pintar(const Clave &clave, const QColor &color)
{
    const QPainterPath contorno = clave.letra.pathForGlyph(clave.glifo);
    if (contorno.isEmpty())
        return {};
    const QRectF caja = clave.m.mapRect(contorno.controlPointRect().translated(clave.usuario));
    const QRect tinta(QPoint(int(std::floor(caja.left())), int(std::floor(caja.top()))),
                      QPoint(int(std::ceil(caja.right())) - 1, int(std::ceil(caja.bottom())) - 1));
    const QRect pixeles = tinta.adjusted(-1, -1, 1, 1);
    if (pixeles.left() < 0 || pixeles.top() < 0)
        return {QImage(), {}, tinta};
    QImage superficie(pixeles.right() + 1, pixeles.bottom() + 1,
                      QImage::Format_ARGB32_Premultiplied);
    superficie.fill(Qt::transparent);
    {
        QPainter pintor(&superficie);
        pintor.setTransform(clave.m);
        pintor.setPen(color);
        QGlyphRun uno;
        uno.setRawFont(clave.letra);
        uno.setGlyphIndexes({clave.glifo});
        uno.setPositions({clave.usuario});
        pintor.drawGlyphRun(QPointF(), uno);
    }
    // Black ink is all in the alpha channel: kept in a quarter of the memory,
    // read back as the same premultiplied pixels.
    QImage imagen = superficie.copy(pixeles);
    if (color == Qt::black)
        imagen = std::move(imagen).convertToFormat(QImage::Format_Alpha8);
    return {imagen, pixeles.topLeft(), tinta};
}

// Painting that blends a solid pen over the window's own pixels as the
// images are blended: the raster engine on a 32-bit surface.
bool Admite(const QPainter &pintor)
{
    const QPaintEngine *motor = pintor.paintEngine();
    if (!motor || motor->type() != QPaintEngine::Raster)
        return false;
    const QPaintDevice *destino = motor->paintDevice();
    if (!destino || destino->devType() != QInternal::Image)
        return false;
    const QImage::Format formato = static_cast<const QImage *>(destino)->format();
    return (formato == QImage::Format_RGB32 || formato == QImage::Format_ARGB32_Premultiplied) &&
           pintor.compositionMode() == QPainter::CompositionMode_SourceOver &&
           pintor.opacity() == 1.0 && pintor.pen().style() == Qt::SolidLine &&
           pintor.pen().brush().style() == Qt::SolidPattern &&
           pintor.testRenderHint(QPainter::TextAntialiasing) &&
           pintor.deviceTransform().type() <= QTransform::TxScale;
}
} // namespace

bool GlifosGuardados::SinCacheDeQt(const QPainter &pintor, qreal pixeles)
{
    return pixeles * pixeles * std::abs(pintor.deviceTransform().determinant()) >
           qreal(CacheQt()) * CacheQt();
}

bool GlifosGuardados::Dibujar(QPainter &pintor, const QList<QGlyphRun> &corridas,
                              const QPointF &origen)
{
    if (!Admite(pintor))
        return false;
    const QTransform m = pintor.deviceTransform();
    const QColor color = pintor.pen().color();
    struct Colocado {
        QImage imagen;
        QPoint donde;
        QRect tinta;
    };
    QVarLengthArray<Colocado, 32> colocados;
    auto &cache = Cache();
    for (const QGlyphRun &corrida : corridas) {
        const QRawFont letra = corrida.rawFont();
        if (!SinCacheDeQt(pintor, letra.pixelSize()))
            return false;
        const QList<quint32> glifos = corrida.glyphIndexes();
        const QList<QPointF> lugares = corrida.positions();
        for (qsizetype i = 0; i < glifos.size() && i < lugares.size(); ++i) {
            const Clave clave{letra, glifos[i], origen + lugares[i], m, color.rgba()};
            auto guardado = cache.constFind(clave);
            if (guardado == cache.cend()) {
                if (cache.size() >= kMaximoGuardados)
                    cache.clear();
                guardado = cache.insert(clave, Pintar(clave, color));
            }
            if (guardado->imagen.isNull()) {
                if (guardado->tinta.isValid())
                    return false; // partly off the surface
                continue;         // a space
            }
            // Outlines that share a pixel, or touch, are filled together by
            // Qt, their coverage summed and their runs joined: Qt draws them.
            const QRect cerca = guardado->tinta.adjusted(-1, -1, 1, 1);
            for (const Colocado &otro : colocados)
                if (otro.tinta.intersects(cerca))
                    return false;
            colocados.append({guardado->imagen, guardado->desde, guardado->tinta});
        }
    }
    pintor.save();
    pintor.setWorldTransform(m.inverted(), true);
    for (const Colocado &c : colocados)
        pintor.drawImage(c.donde, c.imagen);
    pintor.restore();
    return true;
}

int GlifosGuardados::Guardados()
{
    return int(Cache().size());
}

void GlifosGuardados::Vaciar()
{
    Cache().clear();
}
