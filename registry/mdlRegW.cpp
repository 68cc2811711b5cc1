/*
 * Answers without touching any registry: LeerRegistro returns the caller's predeterminado, the
 * other two readers return an empty string, and the writers discard their arguments, so nothing
 * written can be read back.
 */
#include "registry/mdlRegW.h"

// Placeholder bodies until the registry layer exists.
std::string LeerConfiguracion(const std::string &, Seccion) { return {}; }
std::string LeerRegistro(Colmena, const std::string &, const std::string &, const std::string &,
                         const std::string &predeterminado)
{
    return predeterminado;
}
std::string ConsultarValor(Colmena, const std::string &, const std::string &) { return {}; }
void EscribirRegistro(Colmena, const std::string &, const std::string &, const std::string &,
                      std::int32_t)
{
}
void CrearClave(Colmena, const std::string &) {}
