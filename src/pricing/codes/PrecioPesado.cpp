/*
 * Converts cents and price-by-weight products to amounts in integer arithmetic, and writes grams
 * as kilograms. Both amount functions end in DeDiezmilesimas, which checks the range before
 * narrowing to 64 bits.
 */
#include "pricing/codes/PrecioPesado.h"

#include "base/ErrorSistema.h"

#include <QLocale>
#include <limits>

using namespace Qt::StringLiterals;

namespace
{
__extension__ typedef __int128 Ancho; // a price times a weight overflows 64 bits

[[noreturn]] void Desbordamiento()
{
    throw ErrorSistema(NumeroError::Desbordamiento, u"Desbordamiento"_s);
}

Importe DeDiezmilesimas(Ancho d)
{
    if (d > std::numeric_limits<std::int64_t>::max() ||
        d < std::numeric_limits<std::int64_t>::min())
        Desbordamiento();
    return Importe::desdeDiezmilesimas(std::int64_t(d));
}
} // namespace

Importe ImporteDeCentavos(qint64 centavos)
{
    return DeDiezmilesimas(Ancho(centavos) * 100);
}

Importe PrecioDelPeso(Importe porKilo, qint64 gramos)
{
    // Ten-thousandths x grams is the price in ten-millionths; a cent is 10^5 of them.
    const Ancho producto = Ancho(porKilo.diezmilesimas()) * gramos;
    const Ancho centavo = 100000;
    const Ancho magnitud = producto < 0 ? -producto : producto;
    // Half a cent is added to the magnitude because division truncates toward zero. At 1.00 per
    // kilogram, 5 g gives 50000, an exact half, and becomes one cent; the negative price gives
    // minus one.
    const Ancho centavos = (magnitud + centavo / 2) / centavo;
    return DeDiezmilesimas((producto < 0 ? -centavos : centavos) * 100);
}

QString TextoKilos(qint64 gramos, const QLocale &regional)
{
    const qint64 magnitud = gramos < 0 ? -gramos : gramos;
    // The padding keeps 1050 g as 1 and 050, not 1 and 50.
    const QString texto = regional.toString(magnitud / 1000) + regional.decimalPoint() +
                          u"%1"_s.arg(magnitud % 1000, 3, 10, QLatin1Char('0'));
    return gramos < 0 ? regional.negativeSign() + texto : texto;
}
