#include "bench/CostoFormula.h"

#include "bench/Estadistica.h"

#include <muParser.h>

#include <chrono>

namespace
{

double NsPorEvaluacionMuparser(int lotes, int evaluacionesPorLote)
{
    double costo = 10, ganancia = 0.3, precio = 14.56, impuesto = 0.12;
    mu::Parser formulaPrecio, formulaGanancia;
    for (mu::Parser *p : {&formulaPrecio, &formulaGanancia}) {
        p->DefineVar("COSTO", &costo);
        p->DefineVar("GANANCIA", &ganancia);
        p->DefineVar("PRECIO", &precio);
        p->DefineVar("IMPUESTO", &impuesto);
    }
    formulaPrecio.SetExpr("COSTO*(1+GANANCIA)*(1+IMPUESTO)");
    formulaGanancia.SetExpr("((PRECIO/(1+IMPUESTO)-COSTO)/COSTO)*100");

    std::vector<double> muestras;
    volatile double sumidero = 0;
    for (int l = 0; l < lotes; ++l) {
        const auto inicio = std::chrono::steady_clock::now();
        for (int i = 0; i < evaluacionesPorLote; i += 2) {
            costo = 10 + i % 7;
            sumidero = sumidero + formulaPrecio.Eval();
            sumidero = sumidero + formulaGanancia.Eval();
        }
        const std::chrono::duration<double, std::nano> ns =
            std::chrono::steady_clock::now() - inicio;
        muestras.push_back(ns.count() / evaluacionesPorLote);
    }
    return Resumir(muestras).mediana;
}

} // namespace

CostoFormula MedirFormulas(int lotes, int evaluacionesPorLote)
{
    CostoFormula r;
    r.muparserNs = NsPorEvaluacionMuparser(lotes, evaluacionesPorLote);
    r.awkNs = NsPorEvaluacionAwk(lotes, evaluacionesPorLote);
    return r;
}
