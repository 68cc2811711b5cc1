#pragma once

#include <string>
#include <vector>

// Conversions between the registry's UTF-16LE data and the UTF-8 texts of the
// store's interface. Ill-formed input becomes U+FFFD rather than failing, so a
// damaged value still reads as something.
namespace TextoUtf
{
std::string Utf8DesdeUtf16(const unsigned char *datos, std::size_t bytes);
std::vector<unsigned char> Utf16DesdeUtf8(const std::string &texto);

// Case-insensitive comparison as registry names compare: ASCII and Latin-1
// letters fold to upper case, anything else compares as it stands.
bool IgualesSinMayusculas(const std::string &a, const std::string &b);
// The name as it compares: two names are IgualesSinMayusculas exactly when
// their folded forms are equal, so it can key a table.
std::string Plegado(const std::string &texto);
} // namespace TextoUtf
