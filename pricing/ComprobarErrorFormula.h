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

// The check after a sale-price evaluation: a code other than 0 and 9 is a
// wrong formula and calls aviso. Code 9 (a result that is not a number)
// passes silently. The value already taken from Resultado stays.
void ComprobarErrorFormula(const AwkPrecio &evaluador, const AvisoErrorFormula &aviso);
