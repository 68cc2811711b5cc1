#include "bench/EscaneoEstacion.h"

std::vector<double> MedirEstacion(const std::string &, const std::vector<std::string> &,
                                  std::string &error)
{
    error = "the consultation window frmProductos is not built yet";
    return {};
}
