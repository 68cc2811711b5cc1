/*
 * Draws the dialog's skin, captioned buttons and arrow button into images of fixed size. Each
 * drawing takes a canvas from Lienzo and paints from back to front, so the order of the fills and
 * strokes decides what stays visible. The Estado passed in selects the colours and, when pressed,
 * moves the caption or arrow by one pixel. The canvas, smoothing and font helpers also serve the
 * icon drawings.
 */
#include "gui/assets/dialog/generador/Pintura.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

QImage Pintura::Lienzo(int ancho, int alto)
{
    // A new QImage holds uninitialised pixels; without the fill, whatever a drawing leaves
    // uncovered would be garbage instead of transparent.
    QImage imagen(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    return imagen;
}

void Pintura::Suavizar(QPainter &p)
{
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);
}

QFont Pintura::Letra(const QString &familia, int pixeles, bool negrita)
{
    QFont letra(familia);
    // A size in pixels, unlike one in points, does not vary with the screen's resolution, so the
    // text fits the fixed canvases.
    letra.setPixelSize(pixeles);
    letra.setBold(negrita);
    letra.setHintingPreference(QFont::PreferNoHinting);
    return letra;
}

QString Pintura::Sufijo(Estado estado)
{
    switch (estado) {
    case Estado::Arriba:
        return u"_arriba"_s;
    case Estado::Abajo:
        return u"_abajo"_s;
    case Estado::Desactivada:
        return u"_desactivada"_s;
    }
    // Reached only by a value outside the enum, since each of the three states returns above.
    return {};
}

QImage Pintura::Fondo()
{
    QImage imagen = Lienzo(337, 122);
    QPainter p(&imagen);
    const QRectF todo(imagen.rect());

    QLinearGradient panel(0, 0, 0, 122);
    panel.setColorAt(0, QColor(0, 86, 166));
    panel.setColorAt(0.45, QColor(0, 67, 134));
    panel.setColorAt(1, QColor(0, 50, 104));
    p.fillRect(todo, panel);

    // A faint sheen over the upper part of the panel.
    QLinearGradient brillo(0, 0, 0, 56);
    // The white fades from alpha 46 to 0 at y = 56, which is where the filled rectangle ends (3 +
    // 53), so the sheen has no visible lower edge.
    brillo.setColorAt(0, QColor(255, 255, 255, 46));
    brillo.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(3, 3, 331, 53), brillo);

    // Raised bevel: dark outline, light top and left, shaded bottom and right.
    const auto linea = [&](const QColor &color, qreal x1, qreal y1, qreal x2, qreal y2) {
        // Coordinates ending in .5 are pixel centres: 1.5 means the second row or column.
        p.setPen(QPen(color, 1));
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    };
    p.setPen(QPen(QColor(0, 24, 56), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(todo.adjusted(0.5, 0.5, -0.5, -0.5));
    // Each light line stops one pixel before the dark line of its ring (334.5 against 335.5),
    // which leaves the top-right and bottom-left corners dark.
    linea(QColor(120, 172, 226), 1.5, 1.5, 334.5, 1.5);
    linea(QColor(120, 172, 226), 1.5, 1.5, 1.5, 119.5);
    linea(QColor(64, 126, 192), 2.5, 2.5, 333.5, 2.5);
    linea(QColor(64, 126, 192), 2.5, 2.5, 2.5, 118.5);
    linea(QColor(0, 34, 74), 335.5, 1.5, 335.5, 120.5);
    linea(QColor(0, 34, 74), 1.5, 120.5, 335.5, 120.5);
    linea(QColor(0, 44, 94), 334.5, 2.5, 334.5, 119.5);
    linea(QColor(0, 44, 94), 2.5, 119.5, 334.5, 119.5);
    return imagen;
}

QImage Pintura::Boton(const QString &texto, Estado estado)
{
    QImage imagen = Lienzo(85, 26);
    QPainter p(&imagen);
    Suavizar(p);
    const QRectF caja(0.5, 0.5, 84, 25);
    QLinearGradient cara(0, 0, 0, 26);
    QColor borde(0, 30, 72);
    switch (estado) {
    case Estado::Arriba:
        cara.setColorAt(0, QColor(88, 150, 218));
        // The stops at 0.5 and 0.52 lie about half a pixel apart on 26 rows, so the colour jumps
        // at mid-height and gives a glossy split.
        cara.setColorAt(0.5, QColor(30, 98, 176));
        cara.setColorAt(0.52, QColor(14, 82, 160));
        cara.setColorAt(1, QColor(8, 58, 122));
        break;
    case Estado::Abajo:
        // Dark at the top and lighter below, the reverse of the raised face, makes it look sunken.
        cara.setColorAt(0, QColor(4, 40, 92));
        cara.setColorAt(0.5, QColor(10, 58, 118));
        cara.setColorAt(1, QColor(22, 78, 146));
        break;
    case Estado::Desactivada:
        cara.setColorAt(0, QColor(196, 198, 202));
        cara.setColorAt(0.5, QColor(164, 166, 170));
        cara.setColorAt(1, QColor(138, 140, 144));
        borde = QColor(96, 98, 102);
        break;
    }
    // The border is this fill left showing: the face drawn over it spans 1 to 84 by 1 to 25, one
    // pixel in from each side of the 85 x 26 canvas.
    p.fillRect(imagen.rect(), borde);
    p.setPen(Qt::NoPen);
    p.setBrush(cara);
    p.drawRoundedRect(caja.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    // Inner rim: light on top when raised, shadow on top when pressed.
    const QColor luz = estado == Estado::Abajo ? QColor(0, 0, 0, 90) : QColor(255, 255, 255, 110);
    p.setPen(QPen(luz, 1));
    p.drawLine(QPointF(2, 1.5), QPointF(83, 1.5));

    QFont letra = Letra(u"Liberation Sans"_s, 13);
    p.setFont(letra);
    const QRectF zona = estado == Estado::Abajo ? caja.translated(1, 1) : caja;
    if (estado == Estado::Desactivada) {
        // A light copy one pixel down and right, under the grey text, gives the disabled caption
        // an engraved look.
        p.setPen(QColor(255, 255, 255, 150));
        p.drawText(zona.translated(1, 1), Qt::AlignCenter, texto);
        p.setPen(QColor(112, 114, 118));
    } else {
        p.setPen(QColor(0, 18, 48, 150));
        p.drawText(zona.translated(0, 1), Qt::AlignCenter, texto);
        p.setPen(Qt::white);
    }
    p.drawText(zona, Qt::AlignCenter, texto);
    return imagen;
}

QImage Pintura::Flecha(Estado estado)
{
    QImage imagen = Lienzo(24, 14);
    // Replaces the transparent canvas with an opaque blue, the same colour as the panel in
    // FondoPantalla.cpp, so the corners outside the rounded face match it.
    imagen.fill(QColor(51, 106, 170));
    QPainter p(&imagen);
    Suavizar(p);
    QLinearGradient cara(0, 0, 0, 14);
    QColor punta = Qt::white;
    switch (estado) {
    case Estado::Arriba:
        cara.setColorAt(0, QColor(96, 156, 220));
        cara.setColorAt(1, QColor(20, 76, 140));
        break;
    case Estado::Abajo:
        cara.setColorAt(0, QColor(8, 48, 102));
        cara.setColorAt(1, QColor(30, 86, 152));
        break;
    case Estado::Desactivada:
        cara.setColorAt(0, QColor(190, 192, 196));
        cara.setColorAt(1, QColor(140, 142, 146));
        punta = QColor(232, 232, 232);
        break;
    }
    p.setPen(QPen(QColor(0, 30, 72), 1));
    p.setBrush(cara);
    p.drawRoundedRect(QRectF(0.5, 0.5, 23, 13), 3, 3);
    // Added to both coordinates of each point, so the pressed arrow moves whole: its tip goes from
    // (18, 7) to (19, 8).
    const qreal d = estado == Estado::Abajo ? 1 : 0;
    QPainterPath flecha;
    flecha.moveTo(6 + d, 5 + d);
    flecha.lineTo(12 + d, 5 + d);
    flecha.lineTo(12 + d, 2.5 + d);
    flecha.lineTo(18 + d, 7 + d);
    flecha.lineTo(12 + d, 11.5 + d);
    flecha.lineTo(12 + d, 9 + d);
    flecha.lineTo(6 + d, 9 + d);
    flecha.closeSubpath();
    p.setPen(Qt::NoPen);
    p.fillPath(flecha, punta);
    return imagen;
}
