#pragma once

#include "base/Importe.h"

#include <QString>
#include <functional>

class QLocale;

// The five-cent rule. The amount's two-decimal text in the regional number
// format ends in a digit d (any other last character counts as 0): 0 leaves
// the amount as it is, 1-5 add (5 - d) cents, 6-9 add (10 - d) cents to the
// unrounded amount, and the sum is rounded to cents, half to even. The amount
// is changed in place and also returned.
Importe RedondearPrecio(Importe &importe);

// The amount with exactly two decimals in the given locale's number format
// (grouping, negative sign, digits), rounded half away from zero from the
// exact ten-thousandths.
QString TextoDosDecimales(Importe importe, const QLocale &locale);

// Test seam. The platform's locales all put the negative sign in front, while
// regional settings may also put it behind or use parentheses. With a
// formatter set, RedondearPrecio reads the two-decimal text from it instead of
// TextoDosDecimales under the default QLocale; an empty one restores that.
namespace PruebaRedondeo
{
void Formatear(std::function<QString(Importe)> formato);
} // namespace PruebaRedondeo
