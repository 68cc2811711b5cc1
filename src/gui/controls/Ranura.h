#pragma once

class QPainter;
class QRect;

// The white slot a box lies in, with the soft inner shadow along its top and
// left edges: the same pixels the window's background picture has under the
// box, so a box that paints them itself is opaque and the window's
// background is not painted again under it.
void PintarRanura(QPainter &pintor, const QRect &caja);
