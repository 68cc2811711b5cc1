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

// What a scan counts under callgrind: nothing, the handling, or the handling
// and the painting.
enum class Recuento { Nada, Atendido, Pintado };

// One window's scans. `textoCodigo` reads the code box, which must hold each
// typed code and be empty once the Enter is handled; `despues` runs untimed
// after each scan.
class Escaner
{
public:
    Escaner(QWidget &ventana, std::function<QString()> textoCodigo,
            std::function<void(const std::string &)> despues = {});

    // Shows the window and makes it the active one, its repaints done.
    bool Activar();
    // One scan, its times added to `escaneos`; false once there is an error.
    bool Escanear(const std::string &codigo, Recuento recuento = Recuento::Nada);

    Escaneos escaneos;

private:
    QWidget &m_ventana;
    std::function<QString()> m_textoCodigo;
    std::function<void(const std::string &)> m_despues;
};

// The same codes through several windows, in turns of `turno` scans: each
// turn makes its window active first, and the order of the windows rotates
// every round, so a load on the machine falls on all of them alike.
void EscanearPorTurnos(const std::vector<Escaner *> &ventanas,
                       const std::vector<std::string> &codigos, int turno);

// The same scans into a bare line box whose Enter only empties it: what the
// toolkit's key path and repaint cost by themselves.
Escaneos EscanearCajaSimple(const std::vector<std::string> &codigos);
