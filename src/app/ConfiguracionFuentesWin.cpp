#include "app/ConfiguracionFuentes.h"

// Windows draws with its own font system: there is nothing to configure.
void ConfiguracionFuentes::Elegir()
{
}

std::optional<ConfiguracionFuentes::Eleccion> ConfiguracionFuentes::Elegida()
{
    return std::nullopt;
}
