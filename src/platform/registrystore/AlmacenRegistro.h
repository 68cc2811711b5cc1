#pragma once

#include <cstdint>
#include <string>

// The registry as the station uses it: the platform's registry functions,
// with their handles, access masks and return codes. Names and texts are
// UTF-8. Handles and constants carry the platform's own values: the Windows
// form (AlmacenRegistroWin.cpp) passes them to RegOpenKeyExW,
// RegQueryValueExW, RegCreateKeyExW, RegSetValueExW and RegCloseKey, with
// names and texts in UTF-16. There a key below a hive is found in the 64-bit
// registry view, else in the 32-bit one, and written where it was found.
//
// Elsewhere each hive is one file in the registry editor's export format
// (see DiscoRegistro.h for where). Every call reads the file afresh; every
// change rewrites it as a whole.
namespace AlmacenRegistro
{

using Clave = std::uintptr_t;
inline constexpr Clave ClaveNula = 0;
inline constexpr Clave UsuarioActual = 0x80000001; // HKEY_CURRENT_USER
inline constexpr Clave MaquinaLocal = 0x80000002;  // HKEY_LOCAL_MACHINE

// Value types.
inline constexpr std::uint32_t TipoSz = 1;
inline constexpr std::uint32_t TipoExpandSz = 2;
inline constexpr std::uint32_t TipoBinario = 3;
inline constexpr std::uint32_t TipoDword = 4;
inline constexpr std::uint32_t TipoMultiSz = 7;

// Access rights of a key handle.
inline constexpr std::uint32_t AccesoConsultarValor = 0x01;
inline constexpr std::uint32_t AccesoEstablecerValor = 0x02;
inline constexpr std::uint32_t AccesoCrearSubclave = 0x04;
inline constexpr std::uint32_t AccesoEnumerarSubclaves = 0x08;
inline constexpr std::uint32_t AccesoNotificar = 0x10;
inline constexpr std::uint32_t AccesoCrearVinculo = 0x20;

// Results: 0 is success, the rest are the platform's error numbers.
inline constexpr long Exito = 0;
inline constexpr long NoEncontrado = 2;       // no such key or value
inline constexpr long AccesoDenegado = 5;     // handle lacks the right, or the file refused
inline constexpr long ClaveNoValida = 6;      // null, closed or unknown handle
inline constexpr long ParametroNoValido = 87; // a buffer without its size
inline constexpr long MasDatos = 234;         // buffer too small; the size needed is set
inline constexpr long ClaveBorrada = 1018;    // the key went away while open

// Dispositions of CrearClave.
inline constexpr std::uint32_t ClaveCreada = 1;
inline constexpr std::uint32_t ClaveAbierta = 2;

// Opens `subclave` below an open key or a hive; *resultado is the null handle
// when it fails.
long AbrirClave(Clave raiz, const std::string &subclave, std::uint32_t acceso, Clave *resultado);

// Without a buffer (datos null) reports the type and the size in bytes. With
// one, copies the data when *tamano is large enough. Texts (REG_SZ,
// REG_EXPAND_SZ, REG_MULTI_SZ) come out in the code page, as stored: with
// their terminating NULs when they were stored with them, without when not.
long ConsultarValor(Clave clave, const std::string &nombre, std::uint32_t *tipo,
                    unsigned char *datos, std::uint32_t *tamano);

// Opens the key, creating it and every missing key above it. `opciones` is
// taken as non-volatile whatever it says: this store has no volatile keys.
long CrearClave(Clave raiz, const std::string &subclave, std::uint32_t opciones,
                std::uint32_t acceso, Clave *resultado, std::uint32_t *disposicion);

// Sets a value; texts are given in the code page, as for ConsultarValor.
long EstablecerValor(Clave clave, const std::string &nombre, std::uint32_t tipo,
                     const unsigned char *datos, std::uint32_t tamano);

// Closing the null handle (or a hive) does no harm.
long CerrarClave(Clave clave);

// The first line of a hive file that did not parse (its line 0 when none
// did). Such lines are skipped, as the registry skips them, and each is
// written once to standard error.
struct LineaIlegible {
    std::string archivo;
    std::size_t linea = 0;
};
LineaIlegible PrimeraLineaIlegible();

// Where a value of `subclave` below a hive comes from, for a report: its
// hive's file and the line it was read from. `archivo` is empty when there is
// no such value; on Windows it is the key's path, and `linea` 0.
struct OrigenValor {
    std::string archivo;
    std::size_t linea = 0;
};
OrigenValor Origen(Clave colmena, const std::string &subclave, const std::string &nombre);

// While one lives, this store reads each hive's file once and answers from
// what it read: a reading of several values sees one state of the hive
// (the Windows registry reads its own). A change through the store writes
// the file and is read back at the next call.
class LecturaUnica
{
public:
    LecturaUnica();
    ~LecturaUnica();
    LecturaUnica(const LecturaUnica &) = delete;
    LecturaUnica &operator=(const LecturaUnica &) = delete;
};

} // namespace AlmacenRegistro

// Test seam: a disk that refuses access, since tests run with rights that no
// file mode stops.
namespace PruebaAlmacen
{
enum class Fallo {
    Ninguno,
    EscrituraDenegada, // no file of a hive may be created or replaced (EACCES)
    DiscoLleno,        // the temporary file fills up half-way (ENOSPC)
    LecturaDenegada,   // a hive's file is there but may not be read (EACCES)
};
void SimularFallo(Fallo fallo);
} // namespace PruebaAlmacen
