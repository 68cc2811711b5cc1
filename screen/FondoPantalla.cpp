#include "screen/FondoPantalla.h"

#include <QList>
#include <QPainter>

namespace
{
const QColor kAzul(51, 106, 170);

// The white slots under the seven input boxes, as the window places the boxes.
const QList<QRect> kRanuras{
    {48, 155, 230, 26},  {345, 155, 230, 26}, {48, 218, 527, 26}, {50, 280, 227, 27},
    {346, 280, 229, 27}, {50, 346, 527, 76},  {49, 451, 527, 98},
};

// Only the part inside zona: a repaint of one box fills a few small areas.
// Each fill covers its pixels alone, so the part comes out as in a full paint.
void Llenar(QPainter &p, const QRect &zona, const QRect &r, const QColor &color)
{
    const QRect parte = r & zona;
    if (!parte.isEmpty())
        p.fillRect(parte, color);
}

void Ranura(QPainter &p, const QRect &zona, const QRect &r)
{
    // Recessed: dark edge outside top/left, light edge outside bottom/right,
    // white inside with a soft shadow cast from the top and left.
    Llenar(p, zona, r.adjusted(-2, -2, 2, 2), kAzul.darker(135));
    Llenar(p, zona, QRect(r.left() - 1, r.bottom() + 1, r.width() + 3, 2), kAzul.lighter(150));
    Llenar(p, zona, QRect(r.right() + 1, r.top() - 1, 2, r.height() + 3), kAzul.lighter(150));
    Llenar(p, zona, r, Qt::white);
    for (int i = 0; i < 4; ++i) {
        const QColor sombra(0, 0, 0, 110 - i * 30);
        Llenar(p, zona, QRect(r.left(), r.top() + i, r.width(), 1), sombra);
        Llenar(p, zona, QRect(r.left() + i, r.top() + i, 1, r.height() - i), sombra);
    }
}
} // namespace

void PintarFondo(QPainter &p, const QRect &zona)
{
    Llenar(p, zona, QRect(0, 0, 800, 600), kAzul);
    if (!QRect(3, 3, 794, 594).contains(zona)) {
        for (int i = 0; i < 3; ++i) {
            Llenar(p, zona, QRect(i, i, 800 - 2 * i, 1), kAzul.lighter(135 - i * 10));
            Llenar(p, zona, QRect(i, i, 1, 600 - 2 * i), kAzul.lighter(135 - i * 10));
            Llenar(p, zona, QRect(i, 599 - i, 800 - 2 * i, 1), kAzul.darker(150 - i * 15));
            Llenar(p, zona, QRect(799 - i, i, 1, 600 - 2 * i), kAzul.darker(150 - i * 15));
        }
    }
    // A slot's edges reach two pixels beyond it.
    for (const QRect &r : kRanuras)
        if (r.adjusted(-2, -2, 2, 2).intersects(zona))
            Ranura(p, zona, r);
}
