#pragma once

#include <QSize>

// The window filling its screen (VELTOEP_LLENAR_PANTALLA=1, which the kiosk
// unit sets; off elsewhere, so the window stays 800 x 600 pixels). The
// whole window is drawn larger by Qt's own scaling, text and pictures at the
// larger size, so glyphs stay sharp; the scale is set before the
// application exists, from the screen it finds.
namespace LlenarPantalla
{
bool Pedido();

// The largest uniform scale at which the window fits the screen whole.
qreal Escala(QSize pantalla);
} // namespace LlenarPantalla
