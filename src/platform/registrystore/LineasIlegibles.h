#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The hive files' lines that did not parse. The registry itself skips them
// without a word; here each is written once to standard error, naming the
// file and the line, and the first one is kept for an error's text.
namespace LineasIlegibles
{
void Avisar(const std::string &ruta, const std::vector<std::size_t> &lineas);
} // namespace LineasIlegibles
