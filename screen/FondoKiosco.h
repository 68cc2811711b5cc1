#pragma once

class QWidget;

// Shows the window over a black backdrop that fills the screen, as a child
// window of it. A kiosk compositor stretches a main window over the whole
// output, so a fixed-size window would sit in its top-left corner; a child
// window is centred over its parent instead. The backdrop takes no input, so
// a touch beside the window cannot raise it over the window, and it closes
// with the window, so the program still ends when the window does.
void MostrarSobreFondo(QWidget *ventana);
