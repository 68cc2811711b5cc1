#pragma once

#include <QColor>

class QPainter;

// Paints the consultation window's 800 × 600 background (the blue panel,
// its bevel and the white slots under the input boxes) where the painter
// is clipped. Drawn rather than decoded: a handful of fills cost far less
// at start-up than reading the picture, and keep no copy of it in memory.
// assets/screen/Fondo.png is the same picture, written by the generator.
void PintarFondoPantalla(QPainter &p);

// The panel's blue, the picture's commonest colour.
QColor ColorFondoPantalla();
