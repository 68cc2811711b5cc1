#include "bench/EscaneoEstacion.h"

Escaneos MedirEstacion(const std::string &, const std::vector<std::string> &)
{
    return {{}, {}, "the consultation window frmProductos is not built yet"};
}
