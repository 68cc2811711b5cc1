#pragma once

#include <QString>

// The number at the start of a text, read the way the runtime reads a stored
// preference: blanks, tabs and line feeds are skipped wherever they stand;
// then an optional sign, digits, at most one "." and an optional exponent
// (E or D, either case, with an optional sign and digits) are taken up to the
// first character that does not fit. "&H" and "&O" introduce a hexadecimal or
// an octal integer instead, read as the plain value of its digits. The comma
// is never a decimal separator ("12,5" reads 12). A text without a number
// gives 0. A number too large for a double raises ErrorSistema 6, overflow.
double LeerNumeroInicial(const QString &texto);
