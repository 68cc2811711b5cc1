// The four icons of the message dialog.
#include "gui/assets/dialog/generador/Pintura.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

using namespace Qt::StringLiterals;
using namespace Pintura;

namespace
{
// A speech balloon with its tail at the lower left, for the question and the
// information icons.
QPainterPath Globo()
{
    // Body and tail are merged into one outline. Stroked separately, the balloon would show a line
    // where they overlap; the tail's two ends lie inside the ellipse so that the union leaves no
    // gap.
    QPainterPath cuerpo;
    cuerpo.addEllipse(QRectF(2.5, 2.5, 27, 21));
    QPainterPath cola;
    cola.moveTo(8, 19);
    cola.cubicTo(8.5, 24, 6.5, 27.5, 3.5, 29.5);
    cola.cubicTo(9, 29, 13.5, 26, 15, 22);
    cola.closeSubpath();
    return cuerpo.united(cola).simplified();
}

void PintarGlobo(QPainter &p)
{
    const QPainterPath globo = Globo();
    // The shadow goes first, and the opaque balloon then covers all but its lower right edge.
    p.fillPath(globo.translated(0.8, 1.2), QColor(0, 0, 0, 70));
    // The gradient's centre lies up and left of the balloon's own centre, (16, 13), so the light
    // seems to come from there.
    QRadialGradient brillo(QPointF(12, 8), 22);
    brillo.setColorAt(0, Qt::white);
    brillo.setColorAt(0.6, QColor(236, 243, 252));
    brillo.setColorAt(1, QColor(196, 214, 238));
    p.setPen(QPen(QColor(38, 72, 128), 1.1));
    p.setBrush(brillo);
    p.drawPath(globo);
}
} // namespace

QImage Pintura::IconoCritico()
{
    QImage imagen = Lienzo(32, 32);
    QPainter p(&imagen);
    Suavizar(p);
    const QRectF circulo(2, 2, 27, 27);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(circulo.translated(0.8, 1.2));
    QRadialGradient rojo(QPointF(11, 9), 24);
    rojo.setColorAt(0, QColor(255, 128, 112));
    rojo.setColorAt(0.45, QColor(222, 32, 26));
    rojo.setColorAt(1, QColor(150, 0, 0));
    p.setPen(QPen(QColor(112, 0, 0), 1.1));
    p.setBrush(rojo);
    p.drawEllipse(circulo);
    // Both strokes cross at (15.5, 15.5), the centre of the circle, which spans 2 to 29.
    p.setPen(QPen(Qt::white, 3.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(20.5, 20.5));
    p.drawLine(QPointF(20.5, 10.5), QPointF(10.5, 20.5));
    return imagen;
}

QImage Pintura::IconoPregunta()
{
    QImage imagen = Lienzo(32, 32);
    QPainter p(&imagen);
    Suavizar(p);
    PintarGlobo(p);
    p.setPen(QColor(22, 82, 178));
    p.setFont(Letra(u"Liberation Sans"_s, 18));
    // The text box equals the ellipse in Globo, so the mark is centred on the balloon's body and
    // ignores the tail. Change both together.
    p.drawText(QRectF(2.5, 2.5, 27, 21), Qt::AlignCenter, u"?"_s);
    return imagen;
}

QImage Pintura::IconoInfo()
{
    QImage imagen = Lienzo(32, 32);
    QPainter p(&imagen);
    Suavizar(p);
    PintarGlobo(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(22, 82, 178));
    // The dot's centre is x = 16 (14.2 + 1.8), shared by the balloon, the stem (14.4 to 17.6) and
    // the foot (12.8 to 19.2). The stem is drawn with the same brush and no pen.
    p.drawEllipse(QRectF(14.2, 5.6, 3.6, 3.6));
    QPainterPath palo;
    palo.moveTo(13.2, 11);
    palo.lineTo(17.6, 11);
    palo.lineTo(17.6, 18.6);
    palo.lineTo(19.2, 18.6);
    palo.lineTo(19.2, 20.4);
    palo.lineTo(12.8, 20.4);
    palo.lineTo(12.8, 18.6);
    palo.lineTo(14.4, 18.6);
    palo.lineTo(14.4, 12.8);
    palo.lineTo(13.2, 12.8);
    palo.closeSubpath();
    p.drawPath(palo);
    return imagen;
}

QImage Pintura::IconoExcla()
{
    QImage imagen = Lienzo(32, 32);
    QPainter p(&imagen);
    Suavizar(p);
    QPainterPath triangulo;
    triangulo.moveTo(16, 2.5);
    triangulo.lineTo(30, 28.5);
    triangulo.lineTo(2, 28.5);
    triangulo.closeSubpath();
    // Stroking the triangle with a round-jointed band 3 wide and uniting the two grows it by 1.5
    // on each side and rounds its corners: the base moves from 28.5 to 30. simplified removes the
    // inner edges, which the pen would otherwise draw.
    QPainterPathStroker redondeo;
    redondeo.setWidth(3);
    redondeo.setJoinStyle(Qt::RoundJoin);
    const QPainterPath forma = triangulo.united(redondeo.createStroke(triangulo)).simplified();
    p.fillPath(forma.translated(0.8, 1.2), QColor(0, 0, 0, 70));
    QLinearGradient amarillo(0, 2, 0, 30);
    amarillo.setColorAt(0, QColor(255, 236, 112));
    amarillo.setColorAt(0.6, QColor(250, 200, 20));
    amarillo.setColorAt(1, QColor(226, 160, 0));
    p.setPen(QPen(QColor(132, 88, 0), 1.1));
    p.setBrush(amarillo);
    p.drawPath(forma);
    p.setPen(QPen(QColor(30, 24, 10), 3.2, Qt::SolidLine, Qt::RoundCap));
    // The round caps add 1.6 at each end, so the bar reaches 21.1, and the dot below starts at
    // 22.4; a thicker pen would close that gap.
    p.drawLine(QPointF(16, 11), QPointF(16, 19.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 24, 10));
    p.drawEllipse(QPointF(16, 24.2), 1.8, 1.8);
    return imagen;
}
