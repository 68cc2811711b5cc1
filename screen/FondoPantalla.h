#pragma once

class QPainter;
class QRect;

// The consultation window's 800 x 600 background: the blue panel with a
// slight bevel along its edges and the recessed white slots under the input
// boxes. The window paints it at run time, which costs less at start-up than
// decoding and holding a picture of it. Only what meets zona is drawn, so a
// repaint of one box costs a few rectangles.
void PintarFondo(QPainter &p, const QRect &zona);
