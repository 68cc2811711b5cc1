/*
 * Judges the error code the evaluator holds after Resultado, so it must run before the next
 * evaluation; only a non-numeric margin is excused.
 */
#include "pricing/ComprobarErrorFormula.h"

#include "pricing/formula/AwkPrecio.h"

void ComprobarErrorFormula(const AwkPrecio &evaluador, ResultadoFormula resultado,
                           const AvisoErrorFormula &aviso)
{
    const qint32 codigo = evaluador.CodigoError();
    const bool callado =
        codigo == AwkPrecio::ResultadoNoNumerico && resultado == ResultadoFormula::Margen;
    if (codigo != AwkPrecio::SinError && !callado)
        aviso();
}
