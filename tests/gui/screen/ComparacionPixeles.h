#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

// Judging a picture of the screen by its pixels.
namespace ComparacionPixeles
{
// A screen of the station and the render of the same state come from the
// same engine and fonts: they agree to the pixel but for the blinking text
// cursor, which is masked, and a few pixels of antialiasing.
constexpr int Tolerancia = 16;
constexpr qint64 DistintosAdmitidos = 20;

// Pixels where a and b differ by more than tolerancia in some channel,
// leaving out the rectangles of mascara; every pixel when the sizes differ.
qint64 Distintos(const QImage &a, const QImage &b, const QList<QRect> &mascara, int tolerancia);
// Where those pixels lie: the smallest rectangle holding them all.
QRect ZonaDistinta(const QImage &a, const QImage &b, const QList<QRect> &mascara, int tolerancia);

// Whether caja of pantalla shows texto as modelo, the same box drawn offscreen
// with that text, does: the same ink, of the same extent, in the colour
// tinta, on the box's own background, wherever it lies in the box. An empty
// answer means it does; otherwise it says what is wrong. A blank, clipped,
// wrong or wrongly coloured text fails, and so does a reference whose ink
// is missing or touches the box's edge.
QString MuestraTexto(const QImage &pantalla, const QImage &modelo, const QRect &caja,
                     const QString &texto, const QColor &tinta);

// The extent of what differs from fondo in imagen by more than a faint edge.
QRect Tinta(const QImage &imagen, QRgb fondo);
} // namespace ComparacionPixeles
