#include "gui/screen/FuentesPantalla.h"

#include "gui/screen/EtiquetaAjustable.h"

QFont FuentesPantalla::Letra(const QString &familia, double puntos, bool negrita)
{
    QFont letra;
    letra.setFamilies({familia, Sans});
    letra.setPixelSize(EtiquetaAjustable::Pixeles(puntos));
    letra.setBold(negrita);
    return letra;
}
