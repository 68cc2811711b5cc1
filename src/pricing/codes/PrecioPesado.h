#pragma once

#include "base/Importe.h"

#include <QString>

class QLocale;

// Amounts of weighed and priced articles, exact to the cent.

// A price in cents, as a scale prints it into its code.
Importe ImporteDeCentavos(qint64 centavos);

// The price of a weight at a price per kilogram: price x grams / 1000,
// rounded to cents half away from zero. Raises ErrorSistema 6 (overflow)
// when the result does not fit an amount.
Importe PrecioDelPeso(Importe porKilo, qint64 gramos);

// The weight in kilograms with three decimals in the regional number format
// ("0,750" under Spanish settings).
QString TextoKilos(qint64 gramos, const QLocale &regional);
