#pragma once

#include <QString>

#include <functional>

class AwkPrecio;

// The message of a wrong formula; the window shows it as an exclamation with
// the single button btnAceptar and the default title, and ignores the answer.
inline const QString TextoErrorFormula = QStringLiteral("Error en fórmula.");

// Told of a wrong formula at the moment the check finds it, in the middle of
// the row's computation: the window shows TextoErrorFormula there.
using AvisoErrorFormula = std::function<void()>;

// What the evaluation gave: the sale price itself (a price formula), or the
// margin shown beside a stored price (a margin formula).
enum class ResultadoFormula { Precio, Margen };

// The check after a sale-price evaluation: a code other than 0 is a wrong
// formula and calls aviso. A result that is not a number (a division by
// zero) is one for a price, which would otherwise be shown as 0 as if
// right; a margin over a cost of 0 passes silently, its stored price stands.
// The value already taken from Resultado stays.
void ComprobarErrorFormula(const AwkPrecio &evaluador, ResultadoFormula resultado,
                           const AvisoErrorFormula &aviso);
