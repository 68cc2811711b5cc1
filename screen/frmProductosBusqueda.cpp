// frmProductos: the bar-code lookup, run on each character typed into txtCodBar.
#include "screen/frmProductos.h"

// No lookup yet: the box only takes the typing.
void frmProductos::txtCodBar_KeyPress(qint16)
{
}
