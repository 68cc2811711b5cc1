#pragma once

// Cost of one formula evaluation in nanoseconds (median over batches), the
// shop's price and margin formulas taking turns as they do across price rows:
// bare muparser with each formula parsed once, and the station's evaluator,
// which gets the formula text and asks for its variables on every evaluation.
struct CostoFormula {
    double muparserNs = 0;
    double awkNs = 0;
};

CostoFormula MedirFormulas(int lotes, int evaluacionesPorLote);

// The station's side, in a file of its own because it needs the evaluator.
double NsPorEvaluacionAwk(int lotes, int evaluacionesPorLote);
