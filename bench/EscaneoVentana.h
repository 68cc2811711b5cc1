#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QWidget;

// Scans typed into a window the way a keyboard scanner types them: every
// character, then Enter, through the window system's key path. Each Enter is
// timed twice, in microseconds: until its key event has been handled (the
// lookup has run and written the boxes) and until the window has also
// painted the changes.
struct Escaneos {
    std::vector<double> atendido;
    std::vector<double> pintado;
    std::string error; // set when the window could not be measured
};

// `textoCodigo` reads the code box, which must hold each typed code and be
// empty once the Enter is handled; `despues` runs untimed after each scan.
Escaneos Escanear(QWidget &ventana, const std::function<QString()> &textoCodigo,
                  const std::vector<std::string> &codigos,
                  const std::function<void(const std::string &)> &despues = {});

// The same scans into a bare line box whose Enter only empties it: what the
// toolkit's key path and repaint cost by themselves.
Escaneos EscanearCajaSimple(const std::vector<std::string> &codigos);
