#pragma once

#include <QGlyphRun>
#include <QList>
#include <QPointF>

class QPainter;

// Qt keeps no glyph larger than its cache's size (64 pixels, the device's
// scale included) and fills such a glyph's outline on every paint; a price
// box's glyphs are larger. These draw a line's glyphs from images kept once
// per glyph, font, place, transform and colour, each painted by Qt's own
// outline filling there: pixel for pixel what QTextLayout draws. Where that
// cannot be kept (a glyph Qt caches itself, glyphs whose outlines share or
// touch a pixel, another composition or pen), Dibujar draws nothing and
// says so.
namespace GlifosGuardados
{
// Whether Qt fills the outlines of glyphs of this pixel size on every paint
// with this painter, its scale included.
bool SinCacheDeQt(const QPainter &pintor, qreal pixeles);

// Draws corridas (QTextLayout::glyphRuns) with their layout at origen, as
// QTextLayout::draw would; false, having drawn nothing, where it cannot.
bool Dibujar(QPainter &pintor, const QList<QGlyphRun> &corridas, const QPointF &origen);

// Images kept, for the tests and the benchmark's view of memory.
int Guardados();
void Vaciar();
} // namespace GlifosGuardados
