/*
 * Passes the voice calls on to ProcesoVoz, except that CrearVoz prefers a factory installed
 * through PruebaVoz::Fabricar; installing an empty function brings the usual voice back.
 */
#include "speech/ProcesoVoz.h"
#include "speech/Voz.h"

namespace
{
std::function<std::unique_ptr<Voz>()> g_fabricar;
} // namespace

std::unique_ptr<Voz> CrearVoz()
{
    if (g_fabricar)
        return g_fabricar();
    return ProcesoVoz::Crear();
}

void ArrancarVoz()
{
    ProcesoVoz::Arrancar();
}

void VigilarVoz()
{
    ProcesoVoz::Vigilar();
}

void EncenderVoz()
{
    ProcesoVoz::Encender();
}

void PruebaVoz::Fabricar(std::function<std::unique_ptr<Voz>()> fabricar)
{
    g_fabricar = std::move(fabricar);
}
