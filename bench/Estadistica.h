#pragma once

#include <vector>

// Median, 99th percentile (nearest rank) and maximum of a set of samples.
struct Resumen {
    double mediana = 0;
    double p99 = 0;
    double maximo = 0;
    int muestras = 0;
};

Resumen Resumir(std::vector<double> muestras);
