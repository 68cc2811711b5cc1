#pragma once

#include <cstdint>
#include <vector>

// How ConsultarValor hands a value over, the same in every form of the
// store: texts (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) turned from the
// registry's UTF-16 into UTF-8, the type, the size in bytes, and MasDatos
// with the size needed when the caller's buffer is too small.
namespace AlmacenRegistro
{
bool EsTexto(std::uint32_t tipo);
long EntregarValor(std::uint32_t tipoValor, const std::vector<unsigned char> &guardado,
                   std::uint32_t *tipo, unsigned char *datos, std::uint32_t *tamano);
} // namespace AlmacenRegistro
