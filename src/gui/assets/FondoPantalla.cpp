#include "gui/assets/FondoPantalla.h"

#include <QColor>
#include <QList>
#include <QPainter>
#include <QRect>

namespace
{
const QColor kAzul(51, 106, 170);

// The white slots under the seven input boxes, as the window places the boxes.
const QList<QRect> kRanuras{
    {48, 155, 230, 26},  {345, 155, 230, 26}, {48, 218, 527, 26}, {50, 280, 227, 27},
    {346, 280, 229, 27}, {50, 346, 527, 76},  {49, 451, 527, 98},
};

void Ranura(QPainter &p, const QRect &r)
{
    // Recessed: dark edge outside top/left, light edge outside bottom/right,
    // white inside with a soft shadow cast from the top and left.
    p.fillRect(r.adjusted(-2, -2, 2, 2), kAzul.darker(135));
    p.fillRect(QRect(r.left() - 1, r.bottom() + 1, r.width() + 3, 2), kAzul.lighter(150));
    p.fillRect(QRect(r.right() + 1, r.top() - 1, 2, r.height() + 3), kAzul.lighter(150));
    p.fillRect(r, Qt::white);
    for (int i = 0; i < 4; ++i) {
        const QColor sombra(0, 0, 0, 110 - i * 30);
        p.fillRect(QRect(r.left(), r.top() + i, r.width(), 1), sombra);
        p.fillRect(QRect(r.left() + i, r.top() + i, 1, r.height() - i), sombra);
    }
}
} // namespace

void PintarFondoPantalla(QPainter &p)
{
    p.fillRect(QRect(0, 0, 800, 600), kAzul);
    // A slight bevel along the panel's edges.
    for (int i = 0; i < 3; ++i) {
        p.fillRect(QRect(i, i, 800 - 2 * i, 1), kAzul.lighter(135 - i * 10));
        p.fillRect(QRect(i, i, 1, 600 - 2 * i), kAzul.lighter(135 - i * 10));
        p.fillRect(QRect(i, 599 - i, 800 - 2 * i, 1), kAzul.darker(150 - i * 15));
        p.fillRect(QRect(799 - i, i, 1, 600 - 2 * i), kAzul.darker(150 - i * 15));
    }
    for (const QRect &r : kRanuras)
        Ranura(p, r);
}

QColor ColorFondoPantalla()
{
    return kAzul;
}
