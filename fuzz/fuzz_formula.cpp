// The formula evaluator on any text: a result is finite when there is no
// error and 0 when there is one, and a second evaluation of the kept parse
// gives the same.
#include "fuzz/Fallo.h"
#include "pricing/formula/AwkPrecio.h"

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *datos, std::size_t tamano)
{
    AwkPrecio evaluador;
    // Every identifier is known except those starting with "X".
    evaluador.setPedirVariable([](QString &nombre, double &valor, qint16 &atendida) {
        if (nombre.startsWith(u'X'))
            return;
        valor = double(nombre.size()) * 1.25;
        atendida = 1;
    });
    evaluador.setExpresion(
        QString::fromUtf8(reinterpret_cast<const char *>(datos), qsizetype(tamano)));
    const double primero = evaluador.Resultado();
    const qint32 codigo = evaluador.CodigoError();
    if (codigo == AwkPrecio::SinError ? !std::isfinite(primero) : primero != 0)
        Fallo("a result that does not match its error code");
    const double segundo = evaluador.Resultado();
    if (evaluador.CodigoError() != codigo || !(segundo == primero))
        Fallo("a second evaluation differs");
    return 0;
}
