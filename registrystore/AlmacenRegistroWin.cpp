#include "registrystore/AlmacenRegistro.h"

#include "registrystore/EntregaValor.h"
#include "registrystore/TextoAncho.h"
#include "registrystore/TextoUtf.h"

#include <vector>
#include <windows.h>

// The store over the registry itself. Names and texts cross the interface in
// UTF-8 and the registry in UTF-16 (the W functions): the A functions would
// pass them through the ANSI code page, which cannot hold every character.
// Handles, access masks and results are the registry's own and pass as they
// are; only the two hives need their real handle values.
namespace AlmacenRegistro
{
namespace
{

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
    const long r = RegOpenKeyExW(Handle(raiz), TextoAncho(subclave).c_str(), 0, acceso, &abierta);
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
    const long r = RegCreateKeyExW(Handle(raiz), TextoAncho(subclave).c_str(), 0, nullptr,
                                   REG_OPTION_NON_VOLATILE, acceso, nullptr, &abierta, &como);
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
    if (clave == UsuarioActual || clave == MaquinaLocal)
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

} // namespace AlmacenRegistro
