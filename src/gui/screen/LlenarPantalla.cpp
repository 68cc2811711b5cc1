/*
 * Reads the switch for filling the screen and derives the scale from the design size.
 */
#include "gui/screen/LlenarPantalla.h"

#include "gui/screen/frmProductos.h"

#include <algorithm>

bool LlenarPantalla::Pedido()
{
    return qEnvironmentVariableIntValue("VELTOEP_LLENAR_PANTALLA") != 0;
}

qreal LlenarPantalla::Escala(QSize pantalla)
{
    const QSize diseno = frmProductos::TamanoDiseno;
    if (pantalla.isEmpty())
        return 1;
    // The smaller ratio wins: 800 x 600 on 1920 x 1080 gives min(2.4, 1.8) = 1.8.
    return std::min(qreal(pantalla.width()) / diseno.width(),
                    qreal(pantalla.height()) / diseno.height());
}
