#include "bench/CostoFormula.h"

double NsPorEvaluacionAwk(int, int, std::string &error)
{
    error = "the station's evaluator AwkPrecio is not built yet";
    return 0;
}
