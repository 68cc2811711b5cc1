#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// GS1 trade item numbers (GTIN-8, -12, -13, -14) as scanners read them. The
// same number reaches the station with or without leading zeros, depending
// on the scanner and the supplier; these are its other written forms.

// The check digit of the digits before it: weights 3 and 1 alternating from
// the right, the complement of the sum to the next ten. -1 when a character
// is not an ASCII digit.
int DigitoControlGs1(QStringView sinControl);

// All ASCII digits and the last one is the GS1 check digit of the others.
bool ControlGs1Valido(QStringView codigo);

// The other forms of a GTIN, longest first, without the code itself: the
// 14-digit form, then the 13- and 12-digit forms whose dropped digits are
// zeros. An EAN-8 (six leading zeros in its 14-digit form) is written as
// itself padded to 13 and 14 digits, never to 12. Empty when the code has
// not 8, 12, 13 or 14 digits or its check digit is wrong.
QStringList FormasEquivalentes(const QString &codigo);
