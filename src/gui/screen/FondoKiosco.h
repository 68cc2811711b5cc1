#pragma once

class QWidget;

// Shows the window over a backdrop that fills the screen, as a child
// window of it. A kiosk compositor stretches a main window over the whole
// output, so a fixed-size window would sit in its top-left corner; a child
// window is centred over its parent instead. The backdrop takes no input, so
// a touch beside the window cannot raise it over the window, and it closes
// with the window it was made for, so the program still ends when the
// window does. It is black, or the window's own background colour when the
// window fills the screen (LlenarPantalla).
void MostrarSobreFondo(QWidget *ventana);

// The same without showing it, for a window shown by other means (a box's
// exec). A backdrop already on the screen is taken, so a box over the
// station's window shares its backdrop; otherwise one is made for it.
void PonerSobreFondo(QWidget *ventana);
