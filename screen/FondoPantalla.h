#pragma once

class QPainter;

// The consultation window's 800 x 600 background: the blue panel with a
// slight bevel along its edges and the recessed white slots under the input
// boxes. The window paints it at run time, which costs less at start-up than
// decoding and holding a picture of it.
void PintarFondo(QPainter &p);
