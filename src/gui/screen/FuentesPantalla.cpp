#include "gui/screen/FuentesPantalla.h"

#include "gui/screen/EtiquetaAjustable.h"

#include <QRawFont>

QFont FuentesPantalla::Letra(const QString &familia, double puntos, bool negrita)
{
    QFont letra;
    letra.setFamilies(familia == Sans ? QStringList{Sans} : QStringList{familia, Sans});
    letra.setPixelSize(EtiquetaAjustable::Pixeles(puntos));
    letra.setBold(negrita);
    return letra;
}

QFont FuentesPantalla::ParaTexto(QFont letra, const QString &texto)
{
    const QStringList familias = letra.families();
    const QString familia = familias.value(0);
    // Only this window's families, as Letra names them: any other font is left as it is.
    if ((familia != Gotica && familia != Serif) ||
        (familias.size() > 1 && familias != QStringList{familia, Sans}) || familias.size() > 2)
        return letra;
    letra.setFamilies({familia});
    // The face the text is laid out in: the check loads no face of its own.
    const QRawFont propia = QRawFont::fromFont(letra);
    bool cubre = propia.familyName().compare(familia, Qt::CaseInsensitive) == 0;
    for (const char32_t caracter : texto.toUcs4()) {
        if (!cubre)
            break;
        cubre = propia.supportsCharacter(caracter);
    }
    if (!cubre)
        letra.setFamilies({familia, Sans});
    return letra;
}
