// Writes, or checks, one key of every kind of value through the registry
// store, so that a hive can travel between the file store and the system's
// registry (the registry editor's export and import) and be checked on
// arrival:  intercambio_colmena escribir|comprobar
// Exit status 0 when every value came back as written.
#include "platform/registrystore/AlmacenRegistro.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace AlmacenRegistro;
using namespace std::string_literals;

namespace
{

struct Valor {
    const char *clave; // below Software\VeltoIntercambio
    const char *nombre;
    std::uint32_t tipo;
    std::string bytes; // texts in UTF-8
};

// The s suffix builds a std::string with the literal's full length, so embedded NULs survive and
// the \0 that ends a text is stored as part of its data. Entries without the suffix hold no NUL
// byte, so the plain conversion loses nothing. Numbers are little-endian: \x6e\0\0\0 is the DWORD
// 110.
const std::vector<Valor> kValores = {
    {"", "Nombre", TipoSz, "Ferretería Peña € \xF0\x9F\x98\x80\0"s},
    {"", "Ruta", TipoSz, "C:\\Tienda \"Centro\"\\\0"s},
    {"", "Vacío", TipoSz, "\0"s},
    {"", "Dos líneas", TipoSz, "uno\r\ndos\0"s},
    {"", "", TipoSz, "el valor sin nombre\0"s},
    {"", "Expandible", TipoExpandSz, "%SystemRoot%\\velto\0"s},
    {"", "Varios", TipoMultiSz, "uno\0dós\0\0"s},
    {"", "Binario", TipoBinario, "\0\x01\x7f\x80\xfe\xff"s},
    {"", "Binario vacío", TipoBinario, ""},
    {"", "QVT", TipoDword, "\x6e\0\0\0"s},
    {"", "Máximo", TipoDword, "\xff\xff\xff\xff"},
    {"Settings", "Provider", TipoSz, "SQLite\0"s},
    {"Settings", "\"comillas\" y \\barra", TipoDword, "\0\0\0\x80"s},
    {"Año\\Ñu", "Cifra", 11 /* REG_QWORD */, "\x01\x02\x03\x04\x05\x06\x07\x08"},
};

// An empty clave yields the base key with no trailing backslash, while "Settings" yields
// Software\VeltoIntercambio\Settings.
std::string Ruta(const Valor &v)
{
    std::string ruta = "Software\\VeltoIntercambio";
    if (*v.clave)
        ruta += "\\"s + v.clave;
    return ruta;
}

bool Escribir(const Valor &v)
{
    Clave c = ClaveNula;
    if (CrearClave(UsuarioActual, Ruta(v), 0, 0x3F, &c, nullptr) != Exito)
        return false;
    const long r = EstablecerValor(c, v.nombre, v.tipo,
                                   reinterpret_cast<const unsigned char *>(v.bytes.data()),
                                   std::uint32_t(v.bytes.size()));
    // The result is kept in r so that the handle is closed after a failed write as well.
    CerrarClave(c);
    return r == Exito;
}

bool Comprobar(const Valor &v)
{
    Clave c = ClaveNula;
    if (AbrirClave(UsuarioActual, Ruta(v), AccesoConsultarValor, &c) != Exito)
        return false;
    std::uint32_t tipo = 0, tamano = 0;
    // The first query passes no buffer and asks for type and size; the second fills a string of
    // that size. A value of another length therefore shows up in datos == v.bytes, and && skips
    // the second query if the first fails.
    bool igual = ConsultarValor(c, v.nombre, &tipo, nullptr, &tamano) == Exito;
    std::string datos(tamano, '\0');
    igual = igual &&
            ConsultarValor(c, v.nombre, nullptr, reinterpret_cast<unsigned char *>(datos.data()),
                           &tamano) == Exito &&
            tipo == v.tipo && datos == v.bytes;
    CerrarClave(c);
    return igual;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string modo = argc > 1 ? argv[1] : "";
    if (modo != "escribir" && modo != "comprobar") {
        std::fprintf(stderr, "usage: intercambio_colmena escribir|comprobar\n");
        return 2;
    }
    int fallidos = 0;
    for (const Valor &v : kValores) {
        const bool bien = modo == "escribir" ? Escribir(v) : Comprobar(v);
        if (!bien)
            std::printf("%s: %s\\%s\n", modo.c_str(), Ruta(v).c_str(), v.nombre);
        // A failure is counted and the loop goes on, so one run lists the wrong values together.
        // Any count above zero becomes exit status 1, while 2 is kept for a bad argument.
        fallidos += !bien;
    }
    std::printf("%s: %zu values, %d wrong\n", modo.c_str(), kValores.size(), fallidos);
    return fallidos == 0 ? 0 : 1;
}
