// A hive file read, written and read again: the second reading holds the same
// keys, every written line reads, and writing again gives the same bytes.
#include "fuzz/Fallo.h"
#include "platform/registrystore/ArchivoRegistro.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *datos, std::size_t tamano)
{
    const std::string bytes(reinterpret_cast<const char *>(datos), tamano);
    const ArchivoRegistro primera = ArchivoRegistro::Leer("HKEY_CURRENT_USER", bytes);
    if (!primera.reconocido())
        return 0; // never written over
    const std::string escrito = primera.Escribir();
    const ArchivoRegistro segunda = ArchivoRegistro::Leer("HKEY_CURRENT_USER", escrito);
    if (!segunda.reconocido() || !segunda.lineasIlegibles().empty())
        Fallo("the written hive does not read back whole");
    if (primera.claves() != segunda.claves())
        Fallo("the written hive holds other keys or values");
    if (segunda.Escribir() != escrito)
        Fallo("writing the re-read hive changes it");
    return 0;
}
