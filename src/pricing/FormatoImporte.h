#pragma once

#include "base/Importe.h"

#include <QLocale>
#include <QString>
#include <optional>

// The price display's two amount formats, both from the regional settings,
// rounding half away from zero on the value's decimal digits.
//   Fixed:    at least one digit before the decimal separator, exactly two
//             after it, no grouping ("1234567,50" under Spanish settings).
//   Currency: the regional currency format ("1.234.567,50 €", "Q1,234,567.50").
QString TextoFijo(double valor, const QLocale &regional = QLocale());
// The value LeerFijo reads back from TextoFijo's text, mostly without the text.
std::optional<double> ValorFijo(double valor, const QLocale &regional = QLocale());
QString TextoMoneda(double valor, const QLocale &regional = QLocale());
// The amount that TextoMoneda shows: the value rounded as it rounds it.
Importe ImporteMoneda(double valor, const QLocale &regional = QLocale());

// A base amount's text read back with the settings that wrote it (Fixed, or
// an amount's plain text); nothing for an empty or unreadable text.
std::optional<double> LeerFijo(const QString &texto, const QLocale &regional = QLocale());

// The leading decimal number of a value that the lookup returned in the
// regional format ("199,99" under Spanish settings); 0 for an empty text.
double LeerNumeroRegional(const QString &texto, const QLocale &regional = QLocale());

// Cut to cents: the digits beyond the cents dropped (toward zero), reading the
// value on its fifteen significant digits, so 0.55999... (0.56) stays 0.56.
Importe CortarCentavos(double valor);
