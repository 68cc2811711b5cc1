#include "pricing/ComprobarErrorFormula.h"

#include "dialog/MostrarMensaje.h"
#include "evaluator/AwkPrecio.h"

using namespace Qt::StringLiterals;

void ComprobarErrorFormula(const AwkPrecio &evaluador)
{
    const qint32 codigo = evaluador.CodigoError();
    if (codigo != 0 && codigo != AwkPrecio::ResultadoNoNumerico)
        MostrarMensaje(u"Error en fórmula."_s, 48, QString());
}
