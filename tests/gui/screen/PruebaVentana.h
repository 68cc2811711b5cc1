#pragma once

#include "gui/screen/frmProductos.h"

#include <QObject>
#include <memory>

class CajaTexto;

// Base of the tests that drive a consultation window: before each test it
// shows a fresh window with the default captions and waits until the
// bar-code box has the focus.
class PruebaVentana : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

protected:
    frmProductos &w() { return *m_ventana; }
    CajaTexto *caja(const QString &nombre); // by object name
    // Fills every box of the product area, ticks chkHabil, sets the
    // "{Down},{Enter}" lists and puts a record in the price list, as a display does.
    void llenar();
    // Every box empty and chkHabil clear.
    bool areaVacia();

private:
    std::unique_ptr<frmProductos> m_ventana;
};
