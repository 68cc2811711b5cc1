/*
 * Reports a wrong formula through the caller's callback, synchronously, judging by the evaluator's
 * error code alone.
 */
#include "pricing/ComprobarErrorFormula.h"

#include "evaluator/AwkPrecio.h"

void ComprobarErrorFormula(const AwkPrecio &evaluador, const AvisoErrorFormula &aviso)
{
    const qint32 codigo = evaluador.CodigoError();
    if (codigo != 0 && codigo != AwkPrecio::ResultadoNoNumerico)
        aviso();
}
