#pragma once

#include <QEvent>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

// Helpers of the consultation window's tests.
namespace AyudaVentana
{
// The seven boxes, by object name.
const QStringList &Cajas();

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
