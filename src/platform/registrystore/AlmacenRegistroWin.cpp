#include "platform/registrystore/AlmacenRegistro.h"

#include "platform/registrystore/EntregaValor.h"
#include "platform/registrystore/TextoAncho.h"
#include "platform/registrystore/TextoUtf.h"

#include <vector>
#include <windows.h>

// The store over the registry itself. Names and texts cross the interface in
// UTF-8 and the registry in UTF-16 (the W functions): the A functions would
// pass them through the ANSI code page, which cannot hold every character.
// Handles, access masks and results are the registry's own and pass as they
// are; only the two hives need their real handle values.
//
// A key below a hive is looked for in both of the registry's views, the
// 64-bit view (where this 64-bit program's installer writes) first, then the
// 32-bit view (SOFTWARE\WOW6432Node, where the old 32-bit program kept its
// keys). The first view that has the key is the one read and written; a new
// key goes where its nearest existing parent is, so a value written below an
// old station's key stays beside it.
namespace AlmacenRegistro
{
namespace
{

constexpr REGSAM kVistas[] = {KEY_WOW64_64KEY, KEY_WOW64_32KEY};

bool EsColmena(Clave clave)
{
    return clave == UsuarioActual || clave == MaquinaLocal;
}

// How many of the path's leading keys exist in the view (0 when none).
std::size_t PartesExistentes(HKEY colmena, const std::wstring &ruta, REGSAM vista)
{
    std::size_t partes = 0;
    std::size_t fin = 0;
    do {
        fin = ruta.find(L'\\', partes ? fin + 1 : 0);
        HKEY abierta = nullptr;
        if (RegOpenKeyExW(colmena, ruta.substr(0, fin).c_str(), 0, KEY_QUERY_VALUE | vista,
                          &abierta) != ERROR_SUCCESS)
            break;
        RegCloseKey(abierta);
        ++partes;
    } while (fin != std::wstring::npos);
    return partes;
}

// The view a new key below a hive is created in.
REGSAM VistaParaCrear(HKEY colmena, const std::wstring &ruta)
{
    REGSAM mejor = kVistas[0];
    std::size_t partes = 0;
    for (REGSAM vista : kVistas)
        if (const std::size_t n = PartesExistentes(colmena, ruta, vista); n > partes) {
            partes = n;
            mejor = vista;
        }
    return mejor;
}

HKEY Handle(Clave clave)
{
    if (clave == UsuarioActual)
        return HKEY_CURRENT_USER;
    if (clave == MaquinaLocal)
        return HKEY_LOCAL_MACHINE;
    return reinterpret_cast<HKEY>(clave);
}

// The value's type and bytes as the registry holds them.
long Leer(HKEY clave, const std::wstring &nombre, DWORD *tipo, std::vector<unsigned char> *bytes)
{
    for (;;) {
        DWORD tamano = 0;
        long r = RegQueryValueExW(clave, nombre.c_str(), nullptr, tipo, nullptr, &tamano);
        if (r != ERROR_SUCCESS)
            return r;
        bytes->assign(tamano, 0);
        r = RegQueryValueExW(clave, nombre.c_str(), nullptr, tipo, bytes->data(), &tamano);
        if (r != ERROR_MORE_DATA) { // changed in between: ask again
            bytes->resize(tamano);
            return r;
        }
    }
}

} // namespace

long AbrirClave(Clave raiz, const std::string &subclave, std::uint32_t acceso, Clave *resultado)
{
    if (!resultado)
        return ParametroNoValido;
    HKEY abierta = nullptr;
    const std::wstring ruta = TextoAncho(subclave);
    long r = ERROR_FILE_NOT_FOUND;
    if (EsColmena(raiz)) {
        // Only a missing key sends the search on: one refused stays refused.
        for (REGSAM vista : kVistas) {
            r = RegOpenKeyExW(Handle(raiz), ruta.c_str(), 0, acceso | vista, &abierta);
            if (r != ERROR_FILE_NOT_FOUND)
                break;
        }
    } else {
        r = RegOpenKeyExW(Handle(raiz), ruta.c_str(), 0, acceso, &abierta);
    }
    *resultado = r == ERROR_SUCCESS ? reinterpret_cast<Clave>(abierta) : ClaveNula;
    return r;
}

long ConsultarValor(Clave clave, const std::string &nombre, std::uint32_t *tipo,
                    unsigned char *datos, std::uint32_t *tamano)
{
    if (datos && !tamano)
        return ParametroNoValido;
    DWORD tipoLeido = REG_NONE;
    std::vector<unsigned char> leidos;
    if (const long r = Leer(Handle(clave), TextoAncho(nombre), &tipoLeido, &leidos))
        return r;
    return EntregarValor(tipoLeido, leidos, tipo, datos, tamano);
}

long CrearClave(Clave raiz, const std::string &subclave, std::uint32_t, std::uint32_t acceso,
                Clave *resultado, std::uint32_t *disposicion)
{
    if (!resultado)
        return ParametroNoValido;
    HKEY abierta = nullptr;
    DWORD como = 0;
    const std::wstring ruta = TextoAncho(subclave);
    const REGSAM vista = EsColmena(raiz) ? VistaParaCrear(Handle(raiz), ruta) : 0;
    const long r = RegCreateKeyExW(Handle(raiz), ruta.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   acceso | vista, nullptr, &abierta, &como);
    *resultado = r == ERROR_SUCCESS ? reinterpret_cast<Clave>(abierta) : ClaveNula;
    if (r == ERROR_SUCCESS && disposicion)
        *disposicion = como;
    return r;
}

long EstablecerValor(Clave clave, const std::string &nombre, std::uint32_t tipo,
                     const unsigned char *datos, std::uint32_t tamano)
{
    if (!datos && tamano > 0)
        return ParametroNoValido;
    std::vector<unsigned char> bytes(datos, datos + tamano);
    if (EsTexto(tipo))
        bytes = TextoUtf::Utf16DesdeUtf8(std::string(bytes.begin(), bytes.end()));
    return RegSetValueExW(Handle(clave), TextoAncho(nombre).c_str(), 0, tipo, bytes.data(),
                          static_cast<DWORD>(bytes.size()));
}

long CerrarClave(Clave clave)
{
    if (EsColmena(clave))
        return Exito;
    if (clave == ClaveNula)
        return ClaveNoValida;
    return RegCloseKey(Handle(clave));
}

OrigenValor Origen(Clave colmena, const std::string &subclave, const std::string &nombre)
{
    Clave clave = ClaveNula;
    if (AbrirClave(colmena, subclave, KEY_QUERY_VALUE, &clave) != ERROR_SUCCESS)
        return {};
    std::uint32_t tipo = 0, tamano = 0;
    const bool hay = ConsultarValor(clave, nombre, &tipo, nullptr, &tamano) == ERROR_SUCCESS;
    CerrarClave(clave);
    if (!hay)
        return {};
    return {(colmena == MaquinaLocal ? "HKEY_LOCAL_MACHINE\\" : "HKEY_CURRENT_USER\\") + subclave,
            0};
}

LineaIlegible PrimeraLineaIlegible()
{
    return {}; // the system's registry has no lines to misread
}

LecturaUnica::LecturaUnica() = default;
LecturaUnica::~LecturaUnica() = default;

} // namespace AlmacenRegistro
