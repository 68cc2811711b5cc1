#pragma once

#include "base/Importe.h"

#include <QString>

class QLocale;

// An amount of money in words, in Spanish like every text of the station and
// in the currency of the regional settings: "dos dólares con setenta
// centavos" for 2,70 in Ecuador, "veintiún euros" for 21,00 in Spain. The
// numbers are ICU's spelled-out cardinals; the currency's name is ICU's
// (without the country that the shop's own currency needs no mention of),
// and its hundredth a centavo, or a céntimo where shops say so. Cents beyond
// the second decimal are dropped: give it the amount as shown.
QString ImporteEnPalabras(Importe importe, const QLocale &regional);
