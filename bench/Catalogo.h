#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The benchmark shop: its bar codes, the codes of a run of scans, and the
// generator of the SQLite file.
namespace Catalogo
{

// The bar code of article n (1-based), and a code that no article carries.
std::string CodigoDeBarras(std::int64_t articulo);
std::string CodigoDesconocido(std::uint64_t azar);
bool EsDeArticulo(const std::string &codigo);

// Codes for a run of scans: nine in ten of an article drawn at random, the
// rest unknown. The same seed gives the same codes.
std::vector<std::string> CodigosDeEscaneo(std::int64_t articulos, int escaneos,
                                          std::uint64_t semilla);

// Builds the shop in a new SQLite file (an existing one is replaced). Throws
// std::runtime_error with SQLite's message when a statement fails.
void Generar(const std::string &archivo, std::int64_t articulos);

} // namespace Catalogo
