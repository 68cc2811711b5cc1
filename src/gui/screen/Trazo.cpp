/*
 * Draws a line or a rounded outline in a widget sized to the shape itself, so painting works from
 * rect() alone.
 */
#include "gui/screen/Trazo.h"

#include <QPainter>

Trazo::Trazo(Forma forma, QWidget *padre) : QWidget(padre), m_forma(forma)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Trazo::PonerLinea(int x1, int x2, int y, int grosor, const QColor &color)
{
    m_color = color;
    // With y = 100 and grosor = 5 the top is 98, covering rows 98 to 102.
    setGeometry(x1, y - grosor / 2, x2 - x1, grosor);
}

void Trazo::PonerRectangulo(const QRect &caja, int radio, const QColor &color)
{
    m_color = color;
    m_radio = radio;
    setGeometry(caja);
}

void Trazo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_forma == Forma::Linea) {
        p.fillRect(rect(), m_color);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_color, 1));
    p.setBrush(Qt::NoBrush);
    // Half a pixel inwards keeps the one-pixel pen inside the widget and on whole pixels.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radio, m_radio);
}
