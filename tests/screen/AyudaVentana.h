#pragma once

#include <QEvent>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

class CajaTexto;
class frmProductos;

// Helpers of the consultation window's tests.
namespace AyudaVentana
{
// The seven boxes, by object name.
const QStringList &Cajas();
CajaTexto *Caja(frmProductos &ventana, const QString &nombre);

// Fills every box of the product area, ticks chkHabil, sets the
// "{Down},{Enter}" lists and puts a record in the price list, as a display does.
void Llenar(frmProductos &ventana);
// Every box empty and chkHabil clear.
bool AreaVacia(frmProductos &ventana);

// Runs the event loop around an action, as the program does: true when the
// loop ended because the last window closed.
bool TerminaElPrograma(const std::function<void()> &accion);

// Records the key presses that reach a control.
class Grabadora : public QObject
{
public:
    QStringList teclas; // texts
    QList<int> claves;  // Qt keys
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
} // namespace AyudaVentana
