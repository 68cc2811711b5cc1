// Windows form: no ICU is built for Windows, so the amount stays in figures
// ("2,7"), which is what a system voice reads out anyway.
#include "speech/PalabrasImporte.h"

#include <QLocale>

QString ImporteEnPalabras(Importe importe, const QLocale &regional)
{
    return importe.aTexto(regional);
}
