/*
 * Converts a stored value before measuring it, so the sizes compared and reported count the bytes
 * handed over, which for texts means UTF-8.
 */
#include "platform/registrystore/EntregaValor.h"

#include "platform/registrystore/AlmacenRegistro.h"
#include "platform/registrystore/TextoUtf.h"

#include <cstring>
#include <string>

namespace AlmacenRegistro
{

bool EsTexto(std::uint32_t tipo)
{
    return tipo == TipoSz || tipo == TipoExpandSz || tipo == TipoMultiSz;
}

long EntregarValor(std::uint32_t tipoValor, const std::vector<unsigned char> &guardado,
                   std::uint32_t *tipo, unsigned char *datos, std::uint32_t *tamano)
{
    const std::string bytes = EsTexto(tipoValor)
                                  ? TextoUtf::Utf8DesdeUtf16(guardado.data(), guardado.size())
                                  : std::string(guardado.begin(), guardado.end());
    if (tipo)
        *tipo = tipoValor;
    // With no size pointer the room in datos is unknown, so nothing is copied.
    if (!tamano)
        return Exito;
    const auto necesario = static_cast<std::uint32_t>(bytes.size());
    // A null datos skips this test: the caller gets the size alone, with Exito.
    if (datos && *tamano < necesario) {
        *tamano = necesario;
        return MasDatos;
    }
    if (datos)
        std::memcpy(datos, bytes.data(), bytes.size());
    *tamano = necesario;
    return Exito;
}

} // namespace AlmacenRegistro
