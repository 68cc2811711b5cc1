/*
 * Sorts its own copy of the samples and reads the statistics by position; an empty set gives
 * zeros.
 */
#include "bench/Estadistica.h"

#include <algorithm>
#include <cmath>

Resumen Resumir(std::vector<double> muestras)
{
    Resumen r;
    r.muestras = int(muestras.size());
    if (muestras.empty())
        return r;
    std::sort(muestras.begin(), muestras.end());
    const auto n = muestras.size();
    r.mediana = n % 2 ? muestras[n / 2] : (muestras[n / 2 - 1] + muestras[n / 2]) / 2;
    // For 10 samples, ceil(9.9) is rank 10, index 9.
    const auto rango = std::size_t(std::ceil(0.99 * double(n)));
    r.p99 = muestras[std::max<std::size_t>(rango, 1) - 1];
    r.maximo = muestras.back();
    return r;
}
