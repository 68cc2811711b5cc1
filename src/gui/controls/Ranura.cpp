/*
 * Fills the box white, then darkens four nested rows and columns at black alpha 110, 80, 50 and
 * 20, working inwards.
 */
#include "gui/controls/Ranura.h"

#include <QColor>
#include <QPainter>
#include <QRect>

void PintarRanura(QPainter &pintor, const QRect &caja)
{
    pintor.fillRect(caja, Qt::white);
    for (int i = 0; i < 4; ++i) {
        const QColor sombra(0, 0, 0, 110 - i * 30);
        pintor.fillRect(QRect(caja.left(), caja.top() + i, caja.width(), 1), sombra);
        pintor.fillRect(QRect(caja.left() + i, caja.top() + i, 1, caja.height() - i), sombra);
    }
}
