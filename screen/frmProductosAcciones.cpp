// frmProductos: the buttons, closing, minimising and the timer.
#include "screen/frmProductos.h"

#include "controls/CajaTexto.h"

#include <QTimer>

void frmProductos::btnAceptar_Click(int)
{
    LimpiarPantalla();
    txtCodBar->setFocus();
}

// Closing the program's last window ends it; nothing is asked and nothing undone.
void frmProductos::btnExit_Click(int)
{
    close();
}

void frmProductos::Button1_Click(int)
{
    close();
}

void frmProductos::CerrarVentana(int)
{
    close();
}

void frmProductos::btnMin_Click(int)
{
    showMinimized();
}

void frmProductos::tmrUno_Timer()
{
    LimpiarPantalla();
    tmrUno->stop();
}
