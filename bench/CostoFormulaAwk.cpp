#include "bench/CostoFormula.h"

#include "bench/Estadistica.h"
#include "data/state/mdlPrincipal.h"
#include "pricing/AwkPrecio_PedirVariable.h"
#include "pricing/formula/AwkPrecio.h"
#include "pricing/pricelist/ValoresConsulta.h"

#include <chrono>

using namespace Qt::StringLiterals;

// The evaluations of price rows as the display runs them: the formula text
// written into the evaluator, the result read with the window's own variable
// handler answering from a list record, then the error code.
double NsPorEvaluacionAwk(int lotes, int evaluacionesPorLote)
{
    const QString formulaPrecio = u"COSTO*(1+GANANCIA)*(1+IMPUESTO)"_s;
    const QString formulaGanancia = u"((PRECIO/(1+IMPUESTO)-COSTO)/COSTO)*100"_s;
    gImpuestoVentas = Importe::desdeDouble(12);
    ValoresConsulta valores;
    RegistroPrecio &registro = valores.rsListaPrecios.Agregar();
    registro.Equiv = 30.0;
    registro.Precio = 14.56;

    AwkPrecio awk;
    awk.setPedirVariable([&valores](QString &nombre, double &valor, qint16 &atendida) {
        AwkPrecio_PedirVariable(valores, nombre, valor, atendida);
    });

    std::vector<double> muestras;
    volatile double sumidero = 0;
    for (int l = 0; l < lotes; ++l) {
        const auto inicio = std::chrono::steady_clock::now();
        for (int i = 0; i < evaluacionesPorLote; i += 2) {
            valores.CostoProducto = 10 + i % 7;
            awk.setExpresion(formulaPrecio);
            sumidero = sumidero + awk.Resultado() + awk.CodigoError();
            awk.setExpresion(formulaGanancia);
            sumidero = sumidero + awk.Resultado() + awk.CodigoError();
        }
        const std::chrono::duration<double, std::nano> ns =
            std::chrono::steady_clock::now() - inicio;
        muestras.push_back(ns.count() / evaluacionesPorLote);
    }
    gImpuestoVentas = Importe();
    return Resumir(muestras).mediana;
}
