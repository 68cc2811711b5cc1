#pragma once

class AwkPrecio;

// The check after a sale-price evaluation: a code other than 0 and 9 shows
// "Error en fórmula." and the answer is ignored. Code 9 (a result that is not
// a number) passes silently. The value already taken from Resultado stays.
void ComprobarErrorFormula(const AwkPrecio &evaluador);
